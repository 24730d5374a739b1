#pragma once
// BuildRuntimeInfo: the build's version and id, from the built-in resource
// "BuildRuntimeInfoSettings". Nothing in the game reads them; the debug menu may show them.

#include <optional>
#include <string>

namespace Game::Utils::Others {

class BuildRuntimeInfo {
public:
    std::string Version;
    std::string BuildId;

    /// The cached record; while none is cached, LoadInfo() is tried again at each access.
    static const BuildRuntimeInfo* Instance();
    /// The record from the resource; nothing (with an error) when there is none.
    static std::optional<BuildRuntimeInfo> LoadInfo();
    static void Reset();
};

}  // namespace Game::Utils::Others
