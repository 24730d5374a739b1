/*
 * Checks GameLog's level filter, the text it builds from different message types, and its tag
 * prefix. Calls go to the static GameLog and are read back through a LogCapture. The level is
 * shared by the whole process, so the fixture resets it before and after each test. Small local
 * types stand for the ways a value can supply text: its own ToString, a stream operator, or just
 * an enum's number.
 */
#include <clocale>
#include <locale>
#include <optional>
#include <ostream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Halvorn/Utility/LogWrapper/GameLog.h"

using namespace Halvorn::Utility::LogWrapper;
using Engine::LogCapture;
using Engine::LogType;

namespace {

class GameLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        GameLog::Reset();
    }
    void TearDown() override {
        GameLog::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // Returns a reference, so the fallback is a static string that outlives the call. EXPECT is
    // used because ASSERT needs a function returning void; the empty check keeps back() off an
    // empty list.
    const std::string& OnlyMessage() const {
        EXPECT_EQ(log.entries().size(), 1u);
        static const std::string none;
        return log.entries().empty() ? none : log.entries().back().message;
    }
    // As a member it exists before SetUp and until after TearDown, so it captures the whole test.
    LogCapture log;
};

// Counts how often its text form is taken.
struct Counted {
    // A pointer, so that copies and temporaries all count into the test's own variable.
    int* calls;
    std::string ToString() const {
        ++*calls;
        return "counted";
    }
};

struct Streamed {
    double value;
};
// Found through the argument's namespace, which lets GameLog print a type it knows nothing about.
std::ostream& operator<<(std::ostream& os, const Streamed& s) {
    return os << "streamed " << s.value;
}

// Has no text form of its own, so its message is the underlying number, 3.
enum class Kind { A = 3 };

// Decimal comma, as on a device set to German or French.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

}  // namespace

TEST_F(GameLogTest, LevelsDecideWhatIsWritten) {
    struct Case {
        GameLogLevel level;
        bool log, warning, error, exception;
    };
    const Case cases[] = {
        {GameLogLevel::Info, true, true, true, true},
        {GameLogLevel::Warning, false, true, true, true},
        {GameLogLevel::Error, false, false, true, true},
        {GameLogLevel::Disabled, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        GameLog::SetLogLevel(c.level);
        // Drops the entries of the previous row, which would otherwise be added to this row's
        // counts.
        log.Clear();
        GameLog::Log("l");
        GameLog::Log("tag", "l");
        GameLog::LogWarning("w");
        GameLog::LogWarning("tag", "w");
        GameLog::LogError("e");
        GameLog::LogError("tag", "e");
        // Exceptions come in two forms, by reference and by pointer, so a level that lets them
        // through gives two entries, like the tagged and untagged calls above.
        GameLog::LogException(std::runtime_error("x"));
        GameLog::LogException(std::make_exception_ptr(std::runtime_error("x")));

        auto count = [&](LogType type) {
            int n = 0;
            for (const auto& e : log.entries()) n += e.type == type;
            return n;
        };
        EXPECT_EQ(count(LogType::Log), c.log ? 2 : 0);
        EXPECT_EQ(count(LogType::Warning), c.warning ? 2 : 0);
        EXPECT_EQ(count(LogType::Error), c.error ? 2 : 0);
        EXPECT_EQ(count(LogType::Exception), c.exception ? 2 : 0);
    }
}

TEST_F(GameLogTest, InitializeFollowsTheDevelopmentBuildFlag) {
    // Initialize picks either Info or Warning, so starting from Disabled proves that it really
    // sets the level.
    GameLog::SetLogLevel(GameLogLevel::Disabled);
    GameLog::Initialize();
    EXPECT_EQ(GameLog::GetLogLevel(),
              Engine::Debug::isDebugBuild() ? GameLogLevel::Info : GameLogLevel::Warning);
}

TEST_F(GameLogTest, OutsideADevelopmentBuildOnlyWarningsAndAboveUntilTheLevelChanges) {
    GameLog::SetLogLevel(GameLogLevel::Warning);  // what Initialize picks in a release build
    GameLog::Log("quiet");
    GameLog::LogWarning("loud");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, LogType::Warning);

    GameLog::SetLogLevel(GameLogLevel::Info);
    GameLog::Log("now heard");
    EXPECT_TRUE(log.Contains(LogType::Log, "now heard"));
}

TEST_F(GameLogTest, SuppressedCallsDoNotBuildTheirText) {
    int calls = 0;
    GameLog::SetLogLevel(GameLogLevel::Error);
    // The level is checked before the message is turned into text, so a suppressed call costs no
    // ToString. The count stays 0 until LogError passes the filter, then becomes exactly 1.
    GameLog::Log(Counted{&calls});
    GameLog::LogWarning("tag", Counted{&calls});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.entries().empty());
    GameLog::LogError("tag", Counted{&calls});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(OnlyMessage(), "[tag] counted");
}

TEST_F(GameLogTest, TagTextIsBracketsAndOneSpace) {
    EXPECT_EQ(GameLog::GetTagText("Audio"), "[Audio] ");
    // An empty tag still gets its brackets and space.
    EXPECT_EQ(GameLog::GetTagText(""), "[] ");
    GameLog::LogWarning("Audio", "clip missing");
    EXPECT_EQ(OnlyMessage(), "[Audio] clip missing");
}

TEST_F(GameLogTest, AbsentMessagesReadNull) {
    GameLog::Log("tag", std::nullopt);
    EXPECT_EQ(log.entries().back().message, "[tag] Null");
    GameLog::Log("tag", std::optional<int>());
    EXPECT_EQ(log.entries().back().message, "[tag] Null");
    GameLog::Log(nullptr);
    EXPECT_EQ(log.entries().back().message, "Null");
    // The cast gives the null a string type, so it is taken as the message; a bare nullptr in this
    // place means a missing context.
    GameLog::Log("tag", static_cast<const char*>(nullptr));
    EXPECT_EQ(log.entries().back().message, "[tag] Null");
    // A null second argument is a missing context, not a missing message.
    GameLog::Log("plain", nullptr);
    EXPECT_EQ(log.entries().back().message, "plain");
    EXPECT_TRUE(log.entries().back().contextName.empty());
}

TEST_F(GameLogTest, MessageTextForms) {
    int calls = 0;
    struct Case {
        std::string actual;
        const char* expected;
    };
    // The texts are built while the array is filled, so one failing comparison in the loop below
    // does not hide the others.
    const Case cases[] = {
        {GameLog::GetMessageText(42), "42"},
        {GameLog::GetMessageText(-7LL), "-7"},
        {GameLog::GetMessageText(0), "0"},  // a number, not a null context
        {GameLog::GetMessageText(1.5), "1.5"},
        {GameLog::GetMessageText(0.1f), "0.1"},  // the float's own shortest form, not 0.10000000149
        {GameLog::GetMessageText(1e20), "1e+20"},
        {GameLog::GetMessageText(std::nan("")), "NaN"},
        {GameLog::GetMessageText(-HUGE_VAL), "-Infinity"},
        {GameLog::GetMessageText(true), "True"},
        {GameLog::GetMessageText('x'), "x"},
        {GameLog::GetMessageText(std::string("text")), "text"},
        {GameLog::GetMessageText(std::string_view("view")), "view"},
        {GameLog::GetMessageText(std::optional<double>(2.25)), "2.25"},
        {GameLog::GetMessageText(std::runtime_error("boom")), "boom"},
        {GameLog::GetMessageText(Counted{&calls}), "counted"},
        {GameLog::GetMessageText(Kind::A), "3"},
        {GameLog::GetMessageText(Streamed{0.5}), "streamed 0.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);

    // A literal 0 also converts to a null pointer and could be taken for a missing context; it has
    // to be the message, with "Flight" as the tag.
    GameLog::Log("Flight", 0);
    EXPECT_EQ(OnlyMessage(), "[Flight] 0");
}

TEST_F(GameLogTest, NumbersUseAPointUnderADecimalCommaLocale) {
    // Streams made from now on take over this global locale. The locale owns the facet and deletes
    // it, so the new needs no matching delete.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    // Also the C locale, where the system has one with a decimal comma.
    std::string previousC = std::setlocale(LC_ALL, nullptr);
    // Takes the first name the system knows. If none is installed, setlocale returns null and
    // changes nothing, and the C++ locale alone still tests the streams.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name) != nullptr) break;

    GameLog::Log("tag", 1.5);
    GameLog::Log("tag", 2.75f);
    GameLog::Log("tag", Streamed{3.25});
    // Both locales are restored before the assertions, because a failing ASSERT would leave the
    // test with the decimal comma still set. Setting the global C++ locale can change the C locale
    // too, so setlocale comes second.
    std::locale::global(previous);
    std::setlocale(LC_ALL, previousC.c_str());

    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.entries()[0].message, "[tag] 1.5");
    EXPECT_EQ(log.entries()[1].message, "[tag] 2.75");
    EXPECT_EQ(log.entries()[2].message, "[tag] streamed 3.25");
}

TEST_F(GameLogTest, UntaggedFormsPassTheMessageAsIs) {
    // Text that looks like a tag gets no special treatment when it is the only argument.
    GameLog::LogError(std::string("[not a tag] text"));
    EXPECT_EQ(OnlyMessage(), "[not a tag] text");
    log.Clear();
    GameLog::LogException(std::logic_error("bad state"));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, LogType::Exception);
    EXPECT_EQ(log.entries()[0].message, "bad state");
}

TEST_F(GameLogTest, ColoredTextIsTheTextUnchanged) {
    // Leading blanks, markup, a decimal comma, non-ASCII bytes and a line break are all things a
    // formatter might trim or escape.
    const std::string text = "  <b>Coins</b> 1,5 \xc3\xa9\n";
    // A transparent colour and one with components outside 0 to 1 must not alter the text either.
    for (Engine::Color color : {Engine::Color::red(), Engine::Color::clear(), Engine::Color(2, -1, 0.5f)})
        EXPECT_EQ(GameLog::GetColoredText(color, text), text);
}
