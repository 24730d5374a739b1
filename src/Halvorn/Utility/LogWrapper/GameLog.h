#pragma once
// Levelled front end to the engine log, with an optional "[tag] " prefix. An entry is written only
// when its level is at least the current level; a suppressed call does nothing else (its message
// is not even turned into text).
//
// A message is any value: text, a number (always with a point as decimal separator, whatever the
// device's language), a bool, an exception, anything with ToString() or operator<<, or an
// absent value (std::nullopt, an empty std::optional, nullptr), which reads "Null". The context
// is an engine object the entry is tied to, or nullptr.
//
// Call forms: Log(message), Log(message, context) and Log(tag, message[, context]). For an absent
// message with a tag pass std::nullopt: Log("tag", nullptr) is the message "tag" without context.

#include <charconv>
#include <concepts>
#include <exception>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "Halvorn/Utility/LogWrapper/GameLogLevel.h"
#include "engine/Core/Debug.h"
#include "engine/Math/Color.h"

namespace Halvorn::Utility::LogWrapper {

namespace Detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept Streamable = requires(std::ostream& os, const T& v) {
    os << v;
};

/// What the engine accepts as the object an entry is tied to.
template <class C>
concept Context = std::convertible_to<C, const Engine::Object*>;

/// Messages that cannot be mistaken for a context: no pointers except character strings.
template <class T>
concept TaggedMessage = !std::is_null_pointer_v<T> &&
                        (!std::is_pointer_v<std::decay_t<T>> ||
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<std::decay_t<T>>>, char>);

}  // namespace Detail

class GameLog {
public:
    /// Start-up: Info in a development build, Warning otherwise. The app runner calls it once,
    /// before any scene loads.
    static void Initialize();
    static void SetLogLevel(GameLogLevel logLevel) { _logLevel = logLevel; }
    static GameLogLevel GetLogLevel() { return _logLevel; }
    /// Back to the level a process starts with (Info); for tests.
    static void Reset() { _logLevel = GameLogLevel::Info; }

    // Ordinary entries: written at level Info only.
    template <class T>
    static void Log(const T& message) {
        Write(GameLogLevel::Info, {}, message, nullptr);
    }
    template <class T, Detail::Context C>
    static void Log(const T& message, C context) {
        Write(GameLogLevel::Info, {}, message, context);
    }
    template <Detail::TaggedMessage T>
    static void Log(std::string_view tag, const T& message, const Engine::Object* context = nullptr) {
        Write(GameLogLevel::Info, tag, message, context);
    }

    // Warning entries: written at levels Info and Warning.
    template <class T>
    static void LogWarning(const T& message) {
        Write(GameLogLevel::Warning, {}, message, nullptr);
    }
    template <class T, Detail::Context C>
    static void LogWarning(const T& message, C context) {
        Write(GameLogLevel::Warning, {}, message, context);
    }
    template <Detail::TaggedMessage T>
    static void LogWarning(std::string_view tag, const T& message, const Engine::Object* context = nullptr) {
        Write(GameLogLevel::Warning, tag, message, context);
    }

    // Error entries: written at every level but Disabled.
    template <class T>
    static void LogError(const T& message) {
        Write(GameLogLevel::Error, {}, message, nullptr);
    }
    template <class T, Detail::Context C>
    static void LogError(const T& message, C context) {
        Write(GameLogLevel::Error, {}, message, context);
    }
    template <Detail::TaggedMessage T>
    static void LogError(std::string_view tag, const T& message, const Engine::Object* context = nullptr) {
        Write(GameLogLevel::Error, tag, message, context);
    }

    /// Exception entries: written at every level but Disabled.
    static void LogException(const std::exception& exception, const Engine::Object* context = nullptr);
    static void LogException(const std::exception_ptr& exception, const Engine::Object* context = nullptr);

    /// "[" + tag + "] ".
    static std::string GetTagText(std::string_view tag);
    /// The text unchanged; the colour is ignored.
    static std::string GetColoredText(const Engine::Color& color, std::string_view text);

    /// The message's text form as written to the log.
    template <class T>
    static std::string GetMessageText(const T& message);

private:
    static bool Writes(GameLogLevel level) { return static_cast<int>(level) >= static_cast<int>(_logLevel); }
    static Engine::LogType TypeOf(GameLogLevel level);
    static std::string FormatFloat(double value, bool single);

    template <class T>
    static void Write(GameLogLevel level, std::string_view tag, const T& message,
                      const Engine::Object* context) {
        if (!Writes(level)) return;
        std::string text = tag.empty() ? GetMessageText(message) : GetTagText(tag) + GetMessageText(message);
        Engine::Debug::Write(TypeOf(level), text, context);
    }

    inline static GameLogLevel _logLevel = GameLogLevel::Info;
};

template <class T>
std::string GameLog::GetMessageText(const T& message) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_null_pointer_v<V> || std::is_same_v<V, std::nullopt_t>) {
        return "Null";
    } else if constexpr (Detail::IsOptional<V>::value) {
        return message.has_value() ? GetMessageText(*message) : std::string("Null");
    } else if constexpr (std::is_same_v<V, bool>) {
        return message ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, message);
    } else if constexpr (std::is_integral_v<V>) {
        char buffer[24];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, message).ptr;
        return std::string(buffer, end);
    } else if constexpr (std::is_floating_point_v<V>) {
        return FormatFloat(static_cast<double>(message), std::is_same_v<V, float>);
    } else if constexpr (std::is_pointer_v<std::decay_t<V>> &&
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<std::decay_t<V>>>, char>) {
        const char* text = message;
        return text != nullptr ? std::string(text) : std::string("Null");
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(message));
    } else if constexpr (std::is_base_of_v<std::exception, V>) {
        return message.what();
    } else if constexpr (Detail::HasToString<V>) {
        return std::string(message.ToString());
    } else if constexpr (std::is_enum_v<V>) {
        return GetMessageText(static_cast<std::underlying_type_t<V>>(message));
    } else if constexpr (Detail::Streamable<V>) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << message;
        return out.str();
    } else {
        static_assert(sizeof(V) == 0, "GameLog: no text form for this message type");
    }
}

}  // namespace Halvorn::Utility::LogWrapper
