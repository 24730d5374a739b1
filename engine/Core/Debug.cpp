/*
 * Turns log calls into entries and sends each one to stderr, then to the log file, then to the
 * listeners. The public log methods all end in Write, which reads the console flag, the open file
 * and the listener list from one shared LogState. SetLogFile moves the last log aside before it
 * opens a new one. LogCapture is a listener that registers itself on construction and removes
 * itself on destruction.
 */
#include "engine/Core/Debug.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace Engine {

namespace {

// Lets unique_ptr close the file, so resetting or replacing it also writes out what is still
// buffered.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct LogState {
    std::unique_ptr<std::FILE, CloseFile> file;
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Debug::Listener>> listeners;
};

// Created on first use, so logging already works while other static objects are being constructed.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning:
            return "[warning] ";
        case LogType::Error:
            return "[error] ";
        case LogType::Exception:
            return "[exception] ";
        default:
            return "";
    }
}

}  // namespace

// Defined by the object model; declared here to keep this file free of it.
std::string ObjectNameForLog(const Object* object);

void Debug::Write(LogType type, std::string_view message, const Object* context) {
    LogState& s = State();
    // The object's name is copied into the entry, so a listener can keep the entry after the
    // object is gone.
    LogEntry entry{type, std::string(message),
                   context != nullptr ? ObjectNameForLog(context) : std::string()};
    std::string line = Prefix(type) + entry.message;
    if (!entry.contextName.empty()) line += " (" + entry.contextName + ")";
    if (s.console) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
        std::fprintf(s.file.get(), "%s\n", line.c_str());
        // Flushed after every line, so the lines written before a crash are not lost in the
        // buffer.
        std::fflush(s.file.get());
    }
    // Copy so a listener may remove itself.
    auto listeners = s.listeners;
    // Runs over the copy, so a listener added by another one first sees the next entry.
    for (auto& [id, fn] : listeners) fn(entry);
}

void Debug::Log(std::string_view message, const Object* context) {
    Write(LogType::Log, message, context);
}
void Debug::LogWarning(std::string_view message, const Object* context) {
    Write(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) {
    Write(LogType::Error, message, context);
}

void Debug::LogException(const std::exception& error, const Object* context) {
    Write(LogType::Exception, error.what(), context);
}

void Debug::LogException(const std::exception_ptr& error, const Object* context) {
    // Rethrowing an empty pointer is undefined, so it is handled before the try block.
    if (!error) {
        Write(LogType::Exception, "unknown exception", context);
        return;
    }
    try {
        // The type behind an exception_ptr can only be found by throwing it again and catching it.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Write(LogType::Exception, e.what(), context);
    } catch (...) {
        Write(LogType::Exception, "non-standard exception", context);
    }
}

void Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    // Closes the current log first, so the same path can be set again and its file moved aside. If
    // a later step fails, logging goes on without a file.
    s.file.reset();
    if (path.empty()) return;
    // Writes straight to stderr, even when console output is turned off.
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "[error] cannot use log file %s: %s; running without it\n", path.c_str(),
                     why.c_str());
    };
    std::error_code ec;
    std::filesystem::path file(path);
    // The result in ec is not read: a bare file name has no folder to create, and a folder that
    // could not be made shows up as a failed open below.
    std::filesystem::create_directories(file.parent_path(), ec);
    // One log per run: the previous run's log is kept beside it, older ones are dropped. Only a
    // regular file or a link is moved; anything else (a FIFO would block the open) is left alone.
    struct stat info {};
    // lstat looks at a link itself and not at its target, so a link is moved like a file. When
    // nothing is there, the whole block is skipped.
    if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return fail("not a regular file");
        // "logs/game.log" becomes "logs/game-prev.log".
        std::filesystem::path previous =
            file.parent_path() / (file.stem().string() + "-prev" + file.extension().string());
        // rename replaces an older "-prev" file. If it fails, the old log is deleted instead,
        // because the open below needs the name to be free.
        if (::rename(path.c_str(), previous.c_str()) != 0 && ::unlink(path.c_str()) != 0)
            return fail(std::strerror(errno));
    }
    // Created afresh, never through a link planted in its place.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    std::FILE* stream = ::fdopen(fd, "w");
    if (stream == nullptr) {
        ::close(fd);
        return fail(std::strerror(errno));
    }
    // The stream owns the descriptor from here on, so closing the stream closes both.
    s.file.reset(stream);
}

bool Debug::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Debug::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

int Debug::AddListener(Listener listener) {
    LogState& s = State();
    // Ids count upward and are not handed out again, so removing an id twice does nothing the
    // second time.
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) {
    auto& l = State().listeners;
    std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
    // The listener holds this, which is why a LogCapture cannot be copied and must remove the
    // listener in its destructor.
    _id = Debug::AddListener([this](const LogEntry& e) { _entries.push_back(e); });
}

LogCapture::~LogCapture() {
    Debug::RemoveListener(_id);
}

// Searches the message alone, without the type prefix or the object's name, and is case-sensitive.
bool LogCapture::Contains(LogType type, std::string_view text) const {
    for (const auto& e : _entries)
        if (e.type == type && e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : _entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace Engine
