/*
 * Pins down how version text becomes four numbers and how two versions compare. A table of texts
 * runs through one parameterised test that checks the parsed value and the format check side by
 * side, so the two must agree on which texts are valid. The later tests build on that parsing:
 * they compare parsed versions number by number, then check the rule that lets a built-in
 * configuration beat a remote one, which takes raw text and so has to cope with blank and
 * unreadable versions.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/Core/Config/ConfigVersionParsed.h"
#include "Game/Core/Config/JsonRemoteConfig.h"

using Game::Core::Config::ConfigVersionParsed;
using Game::Core::Config::JsonRemoteConfig;

namespace {

struct VersionCase {
    std::string text;
    bool valid;
    ConfigVersionParsed parsed;
};

class ConfigVersionParsing : public ::testing::TestWithParam<VersionCase> {};

}  // namespace

TEST_P(ConfigVersionParsing, ParsesFourIntegerParts) {
    const VersionCase& c = GetParam();
    ConfigVersionParsed v = ConfigVersionParsed::FromString(c.text);
    EXPECT_EQ(v, c.parsed) << "'" << c.text << "' gave " << v.ToString();
    EXPECT_EQ(JsonRemoteConfig::IsValidVersionFormat(c.text), c.valid) << "'" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigVersionParsing,
    ::testing::Values(VersionCase{"4.1.2.3", true, {4, 1, 2, 3}},    //
                      VersionCase{"", false, {}},                    // blank
                      VersionCase{"   ", false, {}},                 // white space only
                      VersionCase{"1.2.3", false, {}},               // three parts
                      VersionCase{"1.2.3.4.5", true, {1, 2, 3, 4}},  // extra parts ignored
                      VersionCase{"1.2.3.4.x", true, {1, 2, 3, 4}},  // even when not numbers
                      VersionCase{"1.2.x.4", false, {}}, VersionCase{"1..3.4", false, {}},
                      VersionCase{"+1.-2.3.4", true, {1, -2, 3, 4}},  // signs parse
                      VersionCase{" 1. 2 .3.4", true, {1, 2, 3, 4}},  // spaces around numbers too
                      VersionCase{"0.0.0.0", false, {}},              // equals Invalid
                      VersionCase{"2147483648.0.0.1", false, {}},     // beyond 32 bits
                      VersionCase{"1.2.3.4 beta", false, {}}, VersionCase{"1,2,3,4", false, {}}));

TEST(ConfigVersionComparison, FirstDifferingNumberFromTheLeftDecides) {
    auto v = [](const char* text) { return ConfigVersionParsed::FromString(text); };
    EXPECT_TRUE(v("2.0.0.1") > v("2.0.0.0"));
    // Parts compare as integers, not as text: 10 beats 9 in the second place, although "1.10"
    // sorts before "1.9" as a string.
    EXPECT_TRUE(v("1.10.0.0") > v("1.9.9.9"));
    EXPECT_TRUE(v("2.0.0.0") > v("1.99.99.99"));
    EXPECT_FALSE(v("2.0.0.1") > v("2.0.0.1"));
    // The third numbers, 0 against 1, decide; the larger 9 in the fourth place no longer counts.
    EXPECT_FALSE(v("1.0.0.9") > v("1.0.1.0"));
    EXPECT_EQ(v("1.2.3.4"), v("1.2.3.4.5"));
    EXPECT_TRUE(v("0.0.0.0").IsInvalid());
    EXPECT_EQ(v("4.1.2.3").ToString(), "4.1.2.3");
}

TEST(ConfigVersionComparison, NewerThanTestTreatsInvalidRemoteAsOlder) {
    struct Case {
        const char* builtIn;
        const char* remote;
        bool builtInWins;
    };
    const Case cases[] = {
        {"2.0.0.1", "2.0.0.0", true},   // strictly older remote
        {"2.0.0.1", "2.0.0.1", false},  // equal: the remote wins
        {"2.0.0.1", "3.0.0.0", false},
        {"2.0.0.1", "", true},  // missing remote version
        {"2.0.0.1", "1.2", true},
        {"2.0.0.1", "0.0.0.0", true},
        {"", "2.0.0.1", false},  // a built-in without version never wins
        {"", "", false},
        {"junk", "also junk", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonRemoteConfig::IsMinVersionHigherThanRemote(c.builtIn, c.remote), c.builtInWins)
            << "built-in '" << c.builtIn << "' remote '" << c.remote << "'";
}
