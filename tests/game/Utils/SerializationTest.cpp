/*
 * Checks how game data passes to and from JSON, and what happens when the input is incomplete or
 * malformed. Sample records name their members in one function that serves both reading and
 * writing, so a round trip depends on a single list of names. Dictionaries are covered twice: as
 * paired key and value lists, which must be rebuilt after loading, and as JSON objects whose
 * member order is kept. Curves and vectors have their own converters, which accept several shapes
 * and fall back to defaults for some of them, while a value of the wrong type inside a field is an
 * error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/Data/LevelTheme.h"
#include "Game/Utils/SerializableDictionary.h"
#include "Game/Utils/Serialization/AnimationCurveJsonConverter.h"
#include "Game/Utils/Serialization/JsonFields.h"
#include "Game/Utils/Serialization/Vector2JsonConverter.h"
#include "Game/Utils/Serialization/Vector3JsonConverter.h"
#include "Game/Utils/Serialization/Vector4JsonConverter.h"
#include "engine/Core/Debug.h"

using Engine::LogCapture;
using Engine::LogType;
using Engine::Vector3;
using Game::Data::LevelTheme;
using Game::Utils::SerializableDictionary;
using Game::Utils::Serialization::AnimationCurveJsonConverter;
using Game::Utils::Serialization::JsonFields;
using Game::Utils::Serialization::JsonReadError;
using Game::Utils::Serialization::Vector2JsonConverter;
using Game::Utils::Serialization::Vector3JsonConverter;
using Game::Utils::Serialization::Vector4JsonConverter;
using Json = nlohmann::ordered_json;

namespace {

// Some tests provoke error logs on purpose, so console output is off while they run. The capture
// is a member and GoogleTest builds a new fixture for each test, so messages from one test cannot
// satisfy a check in another.
class SerializationTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetConsoleEnabled(false); }
    void TearDown() override { Engine::Debug::SetConsoleEnabled(true); }
    LogCapture log;
};

// A nested record, used to check defaults one level down and the path given in error messages.
struct Inner {
    int32_t level = 3;
    static void Fields(auto& self, auto& v) { v("level", self.level); }
};

// Has one member for each kind of value the reader handles. The defaults are neither zero nor
// empty where possible, so a member left alone can be told from one that was cleared.
struct Record {
    bool enabled = true;
    int32_t count = 7;
    float factor = 0.5f;
    std::string name = "default";
    std::vector<int32_t> list{1, 2};
    std::optional<Inner> inner = Inner{};
    SerializableDictionary<LevelTheme, int32_t> byTheme;
    SerializableDictionary<int32_t, std::string> byTier;
    // The object type is left open so the same list serves a mutable record when reading and a
    // constant one when writing. The order of the calls is the order of the written members.
    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("count", self.count);
        v("factor", self.factor);
        v("name", self.name);
        v("list", self.list);
        v("inner", self.inner);
        v("byTheme", self.byTheme);
        v("byTier", self.byTier);
    }
};

// Collects the keys in iteration order, which an equality check on the dictionary alone might not
// reveal.
template <class T>
std::vector<T> Keys(const auto& dictionary) {
    std::vector<T> keys;
    for (const auto& [key, value] : dictionary) keys.push_back(key);
    return keys;
}

}  // namespace

TEST_F(SerializationTest, DictionaryListsFollowTheEntryOrder) {
    SerializableDictionary<int32_t, std::string> d;
    // The keys are added in descending order, so a container that sorted them would give 1, 3 and
    // fail.
    d.Add(3, "a");
    d.Add(1, "b");
    // The two public lists are filled from the entries only by this call; afterwards index i in
    // one belongs to index i in the other.
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keys, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(d.values, (std::vector<std::string>{"a", "b"}));

    SerializableDictionary<int32_t, std::string> copy;
    copy.keys = d.keys;
    copy.values = d.values;
    // The reverse step: the entries are built from the lists, and the result says whether all of
    // them could be used.
    EXPECT_TRUE(copy.OnAfterDeserialize());
    EXPECT_EQ(copy, d);
    EXPECT_EQ(Keys<int32_t>(copy), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(*copy.Find(1), "b");
}

TEST_F(SerializationTest, DamagedDictionaryListsAreLogged) {
    SerializableDictionary<int32_t, std::string> d;
    // With 3 keys and 2 values the pairing cannot be trusted, so no entry is taken, not even the
    // first two that would match.
    d.keys = {1, 2, 3};
    d.values = {"a", "b"};
    EXPECT_FALSE(d.OnAfterDeserialize());
    EXPECT_EQ(d.Count(), 0);
    EXPECT_TRUE(
        log.Contains(LogType::Error,
                     "there are 3 keys and 2 values after deserialization. Make sure that both key and value "
                     "types are serializable."));

    // Key 5 comes again at the third place and loading stops there. The later key 7 is lost as
    // well, although it is not a duplicate.
    d.keys = {5, 6, 5, 7};
    d.values = {"a", "b", "c", "d"};
    EXPECT_FALSE(d.OnAfterDeserialize());
    EXPECT_EQ(Keys<int32_t>(d), (std::vector<int32_t>{5, 6}));  // the entries before the repeat stay
    EXPECT_TRUE(log.Contains(LogType::Error, "same key"));
}

TEST_F(SerializationTest, DictionaryEditingKeepsOrder) {
    SerializableDictionary<std::string, int> d;
    // Indexing a missing key adds it at the end. Setting "z" again changes its value to 9 but
    // leaves it in first place.
    d["z"] = 1;
    d["a"] = 2;
    d.Set("m", 3);
    d.Set("z", 9);
    // An existing key is handled in three ways: TryAdd returns false, Add throws and Set
    // overwrites. Neither of the first two may disturb the order.
    EXPECT_FALSE(d.TryAdd("a", 0));
    EXPECT_THROW(d.Add("a", 0), std::invalid_argument);
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_EQ(Keys<std::string>(d), (std::vector<std::string>{"z", "m"}));
    EXPECT_EQ(*d.Find("z"), 9);
    EXPECT_EQ(*d.Find("m"), 3);
}

TEST_F(SerializationTest, DictionariesInJsonAreObjectsInMemberOrder) {
    Record r;
    // Theme keys may be combined flag names, a number or a name in another letter case; "32" reads
    // as City and "house" as House. Writing turns them all into the proper names.
    JsonFields::Read(Json::parse(R"({
        "byTheme": {"Sea, City": 1, "Sabana": 2, "32": 3, "house": 4},
        "byTier": {"5": "five", "1": "one"}
    })"),
                     r);
    EXPECT_EQ(Keys<LevelTheme>(r.byTheme),
              (std::vector<LevelTheme>{LevelTheme::Sea | LevelTheme::City, LevelTheme::Sabana,
                                       LevelTheme::City, LevelTheme::House}));
    EXPECT_EQ(Keys<int32_t>(r.byTier), (std::vector<int32_t>{5, 1}));

    Json written = JsonFields::Write(r);
    EXPECT_EQ(written["byTheme"].dump(), R"({"Sea, City":1,"Sabana":2,"City":3,"House":4})");
    EXPECT_EQ(written["byTier"].dump(), R"({"5":"five","1":"one"})");

    // A key that cannot be converted is an error and is not skipped, both for an unknown theme
    // name and for a word where a whole number is needed.
    EXPECT_THROW(JsonFields::Read(Json::parse(R"({"byTheme": {"Moon": 1}})"), r), JsonReadError);
    EXPECT_THROW(JsonFields::Read(Json::parse(R"({"byTier": {"one": "x"}})"), r), JsonReadError);
}

TEST_F(SerializationTest, MissingKeysKeepDefaultsAndTypesAreChecked) {
    Record r;
    // Member names match whatever their case, the text "2.5" is read as a number, 0 as false, and
    // unknown members are ignored. Members that are absent keep the values they had.
    JsonFields::Read(Json::parse(R"({"COUNT": 9, "Factor": "2.5", "enabled": 0, "unknown": [1]})"), r);
    EXPECT_EQ(r.count, 9);
    EXPECT_FLOAT_EQ(r.factor, 2.5f);
    EXPECT_FALSE(r.enabled);
    EXPECT_EQ(r.name, "default");
    EXPECT_EQ(r.list, (std::vector<int32_t>{1, 2}));
    ASSERT_TRUE(r.inner);
    EXPECT_EQ(r.inner->level, 3);

    // A whole number written as 4.0 fits an integer. Null clears an optional, a list or a string,
    // but for a plain integer it is an error, as the list below shows.
    JsonFields::Read(Json::parse(R"({"count": 4.0, "inner": null, "list": null, "name": null})"), r);
    EXPECT_EQ(r.count, 4);
    EXPECT_FALSE(r.inner.has_value());
    EXPECT_TRUE(r.list.empty());
    EXPECT_EQ(r.name, "");

    // Two entries fail on range alone: 3000000000 is above the 32-bit limit of 2147483647, and
    // 1e300 is beyond what a float can hold. A fraction such as 4.5 is refused for an integer and
    // not rounded.
    const char* bad[] = {R"({"count": 4.5})",
                         R"({"count": "four"})",
                         R"({"count": 3000000000})",
                         R"({"enabled": "yes"})",
                         R"({"list": [1, "x"]})",
                         R"({"list": {"a": 1}})",
                         R"({"inner": {"level": true}})",
                         R"({"count": null})",
                         R"({"factor": 1e300})"};
    for (const char* json : bad) EXPECT_THROW(JsonFields::Read(Json::parse(json), r), JsonReadError) << json;
    try {
        JsonFields::Read(Json::parse(R"({"inner": {"level": "high"}})"), r);
        FAIL();
    } catch (const JsonReadError& e) {
        // The message gives the full path to the bad member, not just its last name.
        EXPECT_NE(std::string(e.what()).find("'inner.level'"), std::string::npos) << e.what();
    }
}

TEST_F(SerializationTest, CurveJsonForms) {
    // An empty key list still counts as having keys, so the wrap mode 2 (Loop) is applied. Leaving
    // the list out gives a default curve instead.
    Engine::AnimationCurve empty =
        AnimationCurveJsonConverter::ReadJson(Json::parse(R"({"keys": [], "preWrapMode": 2})"));
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.preWrapMode, Engine::WrapMode::Loop);

    Engine::AnimationCurve fromNull = AnimationCurveJsonConverter::ReadJson(Json(nullptr));
    EXPECT_EQ(fromNull.length(), 0);
    EXPECT_EQ(fromNull.preWrapMode, Engine::AnimationCurve().preWrapMode);
    Engine::AnimationCurve noKeys =
        AnimationCurveJsonConverter::ReadJson(Json::parse(R"({"preWrapMode": 4})"));
    EXPECT_EQ(noKeys.preWrapMode, Engine::AnimationCurve().preWrapMode);  // wrap modes ignored without keys

    // The six numbers differ within each key, so two fields swapped in writing or reading would
    // make the curves unequal.
    Engine::Keyframe a(0.0f, 1.0f, 0.5f, -0.25f, 0.2f, 0.7f);
    a.weightedMode = Engine::WeightedMode::Both;
    Engine::Keyframe b(2.0f, 3.0f, 1.5f, 2.5f, 0.4f, 0.1f);
    b.weightedMode = Engine::WeightedMode::Out;
    Engine::AnimationCurve curve({a, b});
    curve.preWrapMode = Engine::WrapMode::PingPong;
    curve.postWrapMode = Engine::WrapMode::Once;
    Json written = AnimationCurveJsonConverter::WriteJson(curve);
    // Both enumerations are written as numbers and not as names: Out is 2 and PingPong is 4.
    EXPECT_EQ(written["keys"][1]["weightedMode"], 2);
    EXPECT_EQ(written["preWrapMode"], 4);
    // Going through text and not just the JSON object also checks that the floats survive printing
    // and parsing.
    Engine::AnimationCurve back = AnimationCurveJsonConverter::ReadJson(Json::parse(written.dump()));
    EXPECT_EQ(back, curve);

    // The cast picks the pointer form of the writer, for which null is valid and becomes JSON
    // null.
    EXPECT_EQ(AnimationCurveJsonConverter::WriteJson(static_cast<const Engine::AnimationCurve*>(nullptr)),
              Json(nullptr));
}

TEST_F(SerializationTest, VectorJsonForms) {
    auto v3 = [](const char* text) { return Vector3JsonConverter::ReadJson(Json::parse(text)); };
    // Extra elements are ignored, but an array that is too short gives zero as a whole: [1, 2]
    // does not become (1, 2, 0). An object is more lenient and fills only its missing members with
    // 0.
    EXPECT_EQ(v3("[1, 2, 3, 4]"), Vector3(1, 2, 3));
    EXPECT_EQ(v3("[1, 2]"), Vector3::zero());
    EXPECT_EQ(v3(R"({"x": 5})"), Vector3(5, 0, 0));
    EXPECT_EQ(v3(R"({"z": -1.5, "y": 2, "w": 9})"), Vector3(0, 2, -1.5f));
    EXPECT_EQ(v3("null"), Vector3::zero());
    EXPECT_EQ(v3("7"), Vector3::zero());
    EXPECT_EQ(v3(R"("1, 2, 3")"), Vector3::zero());
    EXPECT_EQ(v3("true"), Vector3::zero());
    // A wrong shape gives zero, whereas a member of the right name with a value that is no number
    // throws.
    EXPECT_THROW(v3(R"({"x": "left"})"), JsonReadError);

    // The float 0.1f widened to double would print as 0.10000000149011612, so the writer has to
    // shorten it. Whole values keep their ".0".
    EXPECT_EQ(Vector3JsonConverter::WriteJson(Vector3(0.1f, 2, -3)).dump(), R"({"x":0.1,"y":2.0,"z":-3.0})");
    EXPECT_EQ(Vector2JsonConverter::ReadJson(Json::parse("[4, 5, 6]")), Engine::Vector2(4, 5));
    EXPECT_EQ(Vector2JsonConverter::WriteJson(Engine::Vector2(1, 2)).dump(), R"({"x":1.0,"y":2.0})");
    EXPECT_EQ(Vector4JsonConverter::ReadJson(Json::parse("[1, 2, 3, 4]")).w, 4.0f);
    EXPECT_EQ(Vector4JsonConverter::ReadJson(Json::parse("[1, 2, 3]")).x, 0.0f);
    EXPECT_EQ(Vector4JsonConverter::WriteJson(Engine::Vector4(1, 2, 3, 4)).dump(),
              R"({"x":1.0,"y":2.0,"z":3.0,"w":4.0})");
}
