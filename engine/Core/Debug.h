#pragma once
// The engine log: ordinary, warning, error and exception entries, optionally tied to an engine
// object. Entries go to stderr, to the log file once one is set, and to any listeners (tests use
// a LogCapture to read what was written).

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    /// Name of the object the entry is tied to, empty when none.
    std::string contextName;
};

class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    /// Writes the exception's type-erased message; safe with an empty pointer.
    static void LogException(const std::exception_ptr& error, const Object* context = nullptr);
    static void LogException(const std::exception& error, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    /// Writes every entry to a fresh file at path from now on (created with its folder); the
    /// previous file becomes "<name>-prev<ext>". A non-regular file there is logged to stderr and
    /// skipped. An empty path stops it.
    static void SetLogFile(const std::string& path);
    /// Development build flag (true in non-Release builds).
    static bool isDebugBuild();
    /// Silences stderr output (tests that provoke errors on purpose keep the console readable).
    static void SetConsoleEnabled(bool enabled);

    using Listener = std::function<void(const LogEntry&)>;
    /// Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

/// Collects every log entry written during its lifetime.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return _entries; }
    /// True when some entry of the given type contains text.
    bool Contains(LogType type, std::string_view text) const;
    bool Contains(std::string_view text) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    int _id = 0;
};

}  // namespace Engine
