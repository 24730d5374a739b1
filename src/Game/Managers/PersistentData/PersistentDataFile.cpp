#include "Game/Managers/PersistentData/PersistentDataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace Game::Managers {

namespace {

std::string Reason(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

void SetError(std::string* out, std::string message) {
    if (out != nullptr) *out = std::move(message);
}

// Closes the descriptor when it goes out of scope (close errors on the write path are checked
// explicitly before that).
struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int value) : fd(value) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Release() {
        int value = fd;
        fd = -1;
        return value;
    }
};

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes a rename in the folder durable; failing here is not fatal.
void SyncFolder(const std::string& path) {
    FileDescriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd >= 0) ::fsync(folder.fd);
}

PersistentDataFile::ReadFunction& ReadOverride() {
    static PersistentDataFile::ReadFunction read;
    return read;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void PersistentDataFile::SetReadFunction(ReadFunction read) {
    ReadOverride() = std::move(read);
}

bool PersistentDataFile::Exists() const {
    struct stat info {};
    return ::stat(_path.c_str(), &info) == 0;
}

PersistentDataFile::ReadStatus PersistentDataFile::Read(std::vector<uint8_t>& bytes,
                                                        std::string* error) const {
    if (ReadOverride()) return ReadOverride()(_path, bytes, error);
    return ReadFromDisk(bytes, error);
}

PersistentDataFile::ReadStatus PersistentDataFile::ReadFromDisk(std::vector<uint8_t>& bytes,
                                                                std::string* error) const {
    bytes.clear();
    // Non-blocking, so that a FIFO in the save file's place cannot stall the open.
    FileDescriptor file(::open(_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        SetError(error, Reason("cannot open " + _path, errno));
        return ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        SetError(error, Reason("cannot inspect " + _path, errno));
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        SetError(error, _path + " is not a regular file");
        return ReadStatus::Failed;
    }
    if (static_cast<uint64_t>(info.st_size) > MaxFileBytes) {
        SetError(error, _path + " is larger than any save file can be");
        return ReadStatus::Failed;
    }
    try {
        bytes.resize(static_cast<size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        bytes.clear();
        SetError(error, "not enough memory to read " + _path);
        return ReadStatus::Failed;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetError(error, Reason("cannot read " + _path, errno));
            bytes.clear();
            return ReadStatus::Failed;
        }
        if (n == 0) break;  // shrank while reading
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return ReadStatus::Read;
}

bool PersistentDataFile::Write(std::span<const uint8_t> bytes, std::string* error) const {
    const std::string temporary = temporaryPath();
    // A stale temporary file (or anything planted under its name) goes first; the new one is
    // created exclusively and never through a link.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        SetError(error, Reason("cannot remove " + temporary, errno));
        return false;
    }
    FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.fd < 0) {
        SetError(error, Reason("cannot create " + temporary, errno));
        return false;
    }
    if (!WriteAll(file.fd, bytes)) {
        SetError(error, Reason("cannot write " + temporary, errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The data must be on the disk before the rename makes it the save file.
    if (::fsync(file.fd) != 0) {
        SetError(error, Reason("cannot sync " + temporary, errno));
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(file.Release()) != 0) {
        SetError(error, Reason("cannot close " + temporary, errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The folder is not synced after the rename: that would only make the new save durable
    // sooner (at the price of a second disk flush per save), while either save is whole.
    if (::rename(temporary.c_str(), _path.c_str()) != 0) {
        SetError(error, Reason("cannot replace " + _path, errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string PersistentDataFile::MoveAside(std::string* error) const {
    for (int n = 1; n <= MaxAsideCopies; ++n) {
        const std::string aside = asidePath(n);
        // A hard link cannot replace an existing copy; the save file's name goes once it holds.
        if (::link(_path.c_str(), aside.c_str()) == 0) {
            if (::unlink(_path.c_str()) != 0) {
                int cause = errno;
                ::unlink(aside.c_str());
                SetError(error, Reason("cannot move " + _path + " to " + aside, cause));
                return {};
            }
            SyncFolder(_path);
            return aside;
        }
        if (errno == EEXIST) continue;
        // Without hard links: a rename, after checking that the name is free.
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0) continue;
        if (::rename(_path.c_str(), aside.c_str()) == 0) {
            SyncFolder(_path);
            return aside;
        }
        SetError(error, Reason("cannot move " + _path + " to " + aside, errno));
        return {};
    }
    SetError(error, "too many copies of " + _path + " are set aside already");
    return {};
}

std::string PersistentDataFile::CopyAside(std::string* error) const {
    std::vector<uint8_t> bytes;
    if (ReadFromDisk(bytes, error) != ReadStatus::Read) return {};
    for (int n = 1; n <= MaxAsideCopies; ++n) {
        const std::string aside = asidePath(n);
        FileDescriptor file(
            ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (file.fd < 0 && errno == EEXIST) continue;
        if (file.fd < 0) {
            SetError(error, Reason("cannot create " + aside, errno));
            return {};
        }
        if (!WriteAll(file.fd, bytes) || ::fsync(file.fd) != 0 || ::close(file.Release()) != 0) {
            SetError(error, Reason("cannot write " + aside, errno));
            ::unlink(aside.c_str());
            return {};
        }
        SyncFolder(_path);
        return aside;
    }
    SetError(error, "too many copies of " + _path + " are set aside already");
    return {};
}

}  // namespace Game::Managers
