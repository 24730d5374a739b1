// Outside JSON text: parsed like the library's own parser, but with bounded nesting and in time
// linear in the keys of an object.

#include <gtest/gtest.h>

#include "engine/Serialization/JsonText.h"

using Engine::JsonText;

namespace {

// Nested(3) gives "[[[]]]". The depth counts brackets, so the text is valid JSON for a depth of 1
// or more.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// NestedObjects(2) gives {"a":{"a":1}}, so the depth is reached through object members instead of
// array elements.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "1" + std::string(static_cast<size_t>(depth), '}');
}

}  // namespace

TEST(JsonText, ReadsWhatTheLibraryReadsKeepingOrderAndDuplicateRule) {
    const char* texts[] = {
        R"({"b": 1, "a": [true, null, 2.5, -3, "x"], "c": {"z": {}, "y": []}})",
        R"({"k": 1, "j": 2, "k": 3})",  // a duplicate keeps its place and takes the last value
        R"([1, {"a": {"b": {"c": "deep enough"}}}])",
        R"("just text")",
        "18446744073709551615",
    };
    for (const char* text : texts) {
        std::string error;
        auto ordered = JsonText::ParseOrdered(text, &error);
        ASSERT_TRUE(ordered.has_value()) << text << ": " << error;
        // Comparing the dumped text makes member order count: the duplicate "k" must come out as
        // {"k":3,"j":2}.
        EXPECT_EQ(ordered->dump(), nlohmann::ordered_json::parse(text).dump()) << text;
        auto plain = JsonText::Parse(text, &error);
        ASSERT_TRUE(plain.has_value()) << text << ": " << error;
        // nlohmann::json sorts its keys, so only the values are compared here.
        EXPECT_EQ(*plain, nlohmann::json::parse(text)) << text;
    }
}

TEST(JsonText, RefusesDeepNestingAndMalformedTextWithoutThrowing) {
    // The limit is inclusive: exactly MaxDepth levels parse, and the first case below adds one
    // more.
    EXPECT_TRUE(JsonText::ParseOrdered(Nested(JsonText::MaxDepth)).has_value());
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {Nested(JsonText::MaxDepth + 1), "nested deeper"},
        {Nested(100'000), "nested deeper"},
        {NestedObjects(100'000), "nested deeper"},
        {R"({"a": )", "parse error"},
        {"", "parse error"},
    };
    // Both parsers share one table, so the ordered and the plain form must refuse the same texts
    // for the same reason.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonText::ParseOrdered(c.text, &error).has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Without this, text left by the first call could satisfy the second check.
        error.clear();
        EXPECT_FALSE(JsonText::Parse(c.text, &error).has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The throwing variant reports the same refusal as std::invalid_argument.
    EXPECT_THROW(JsonText::ParseOrderedOrThrow(Nested(100'000)), std::invalid_argument);
}

TEST(JsonText, PreviewIsShortWhateverTheValue) {
    nlohmann::ordered_json big = nlohmann::ordered_json::array();
    for (int i = 0; i < 10'000; ++i) big.push_back(i);
    EXPECT_EQ(JsonText::Preview(big), "an array of 10000 elements");
    EXPECT_EQ(JsonText::Preview(nlohmann::json::parse(R"({"a":1,"b":2})")), "an object of 2 members");
    // A string of 1000 characters is cut so that the whole preview takes 60; the short number
    // below appears in full.
    EXPECT_EQ(JsonText::Preview(nlohmann::json(std::string(1000, 'x'))).size(), 60u);
    EXPECT_EQ(JsonText::Preview(nlohmann::json(-7)), "-7");
}
