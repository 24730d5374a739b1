#pragma once
// AtomicFile: the two file moves every small store of ours needs. A write goes to "<file>.tmp"
// (whatever sits there is removed first; the new one is created exclusively, never through a
// planted link), is synced, renamed over the file and the folder synced, so a kill at any moment
// leaves the old or the new contents. A damaged file is moved aside under the first free
// "<file>.corrupt-<n>", so no earlier copy is ever replaced.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace Engine {

class AtomicFile {
public:
    /// "<file>.tmp".
    static std::filesystem::path TempPath(const std::filesystem::path& file);
    /// Replaces file with data; an error text, empty on success (the temporary file is gone then
    /// too).
    static std::string Write(const std::filesystem::path& file, const std::string& data);
    /// Moves file to the first free "<file>.corrupt-<n>" and returns that path; nothing (with the
    /// reason in error when the move failed) when it could not be set aside.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         std::error_code& error);
};

}  // namespace Engine
