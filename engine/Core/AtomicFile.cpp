/*
 * Replaces a file through a synced temporary sibling and a rename, and moves damaged files aside
 * under numbered names. In Write, ok and error carry the first failure past the later steps to a
 * single cleanup point.
 */
#include "engine/Core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Engine {

namespace {

// write may take fewer bytes than asked, so the loop goes on from where it stopped: if 4 of 10
// bytes are taken, p moves by 4 and left is 6. A call interrupted by a signal is repeated, and
// empty data succeeds at once.
bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// Appends to the full name, so "a.json" gives "a.json.tmp" in the same folder, as rename cannot
// cross file systems.
std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& file) {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    return tmp;
}

std::string AtomicFile::Write(const std::filesystem::path& file, const std::string& data) {
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();

    const std::filesystem::path tmp = TempPath(file);
    // A missing file is the normal case; the name must be free because O_EXCL below refuses an
    // existing one.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT)
        return "cannot remove " + tmp.string() + ": " + std::strerror(errno);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot open " + tmp.string() + ": " + std::strerror(errno);
    // Synced before the rename, or a power loss could leave the final name on incomplete data.
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    std::string error = ok ? std::string() : "cannot write " + tmp.string() + ": " + std::strerror(errno);
    // The descriptor is closed even after a failed write, but the earlier error text is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot close " + tmp.string() + ": " + std::strerror(errno);
    }
    if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = "cannot replace " + file.string() + ": " + std::strerror(errno);
    }
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        return error;
    }
    // Make the rename itself durable.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

// Tries numbers 1 to 9999 and gives up at the first failed rename. If every name is taken, it
// returns nothing and error stays clear.
std::optional<std::filesystem::path> AtomicFile::SetAside(const std::filesystem::path& file,
                                                          std::error_code& error) {
    error.clear();
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code exists;
        if (std::filesystem::exists(aside, exists)) continue;
        std::filesystem::rename(file, aside, error);
        if (!error) return aside;
        break;
    }
    return std::nullopt;
}

}  // namespace Engine
