#include "engine/Core/Debug.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace Engine {

namespace {

struct LogState {
    std::unique_ptr<std::ofstream> file;
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Debug::Listener>> listeners;
};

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
    LogEntry entry{type, std::string(message),
                   context != nullptr ? ObjectNameForLog(context) : std::string()};
    std::string line = Prefix(type) + entry.message;
    if (!entry.contextName.empty()) line += " (" + entry.contextName + ")";
    if (s.console) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
        *s.file << line << '\n';
        s.file->flush();
    }
    // Copy so a listener may remove itself.
    auto listeners = s.listeners;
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
    if (!error) {
        Write(LogType::Exception, "unknown exception", context);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Write(LogType::Exception, e.what(), context);
    } catch (...) {
        Write(LogType::Exception, "non-standard exception", context);
    }
}

void Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    s.file.reset();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) {
        std::fprintf(stderr, "[error] cannot open log file %s\n", path.c_str());
        return;
    }
    s.file = std::move(file);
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
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) {
    auto& l = State().listeners;
    std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
    _id = Debug::AddListener([this](const LogEntry& e) { _entries.push_back(e); });
}

LogCapture::~LogCapture() {
    Debug::RemoveListener(_id);
}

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
