/*
 * Checks how the audio database is built from JSON, both from the game's own configuration and
 * from text written in the tests. FromJson or Load yields a database whose entries are looked up
 * by clip name; bad values fall back or are clamped, and entries without a usable clip are
 * dropped. LogCapture records the messages, so the tests check the report as well as the result.
 * Two tests go on to an AudioManager to see whether a sound really starts.
 */
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AudioFixture.h"
#include "engine/Core/Resources.h"

using namespace AudioFrameworkTest;
using Engine::LogCapture;
using Engine::LogType;

namespace {

using namespace std::string_view_literals;

class AudioDatabaseTest : public AudioFixture {};

TEST_F(AudioDatabaseTest, TheGamesDatabaseLoadsAndPlays) {
    auto db = AudioDatabase::Load();
    // An ASSERT ends the test here on null, because the lines below dereference db.
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->InitialAudioPoolSize, 20);
    for (const char* name : {"Collect1", "Select1", "Propeller", "Explosion3", "TierUpgradeCharge"})
        EXPECT_NE(db->GetAudioData(name), nullptr) << name;

    // No database is assigned by hand: Init alone has to make the manager playable. Sounds must be
    // switched on as well, or PlaySound would return -1 whatever Init found.
    auto* audio = Engine::GameObject::Create("Managers")->AddComponent<AudioManager>();
    audio->Init();
    audio->TurnOnSounds();
    EXPECT_EQ(audio->poolSize(), 20);
    EXPECT_NE(audio->PlaySound("Collect1"), -1);
}

TEST_F(AudioDatabaseTest, DamagedEntriesFallBackAndDuplicatesKeepTheFirst) {
    LogCapture log;
    // The pool size is text, so 20 is used. The second Collect1 must not replace the first, which
    // keeps volume 0.5 and not 0.9. Select1 stays in the list with the fallback volume 1.0 and, as
    // it names no MaxCount, with 10. The entry without a clip and the bare 42 must not stop the
    // rest from loading.
    auto db = AudioDatabase::FromJson(nlohmann::json::parse(R"({
        "InitialAudioPoolSize": "many",
        "audioList": [
            {"Clip": "Collect1", "Volume": 0.5, "TimeBetween": 0.2, "MaxCount": 2},
            {"Clip": "Select1", "Volume": "loud"},
            {"Clip": "Collect1", "Volume": 0.9},
            {"Clip": "NoSuchClip"},
            {"Volume": 1},
            42
        ]})"));
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->InitialAudioPoolSize, 20);
    ASSERT_NE(db->GetAudioData("Collect1"), nullptr);
    EXPECT_FLOAT_EQ(db->GetAudioData("Collect1")->Volume, 0.5f);
    EXPECT_EQ(db->GetAudioData("Collect1")->MaxCount, 2);
    ASSERT_NE(db->GetAudioData("Select1"), nullptr);
    EXPECT_FLOAT_EQ(db->GetAudioData("Select1")->Volume, 1.0f);
    EXPECT_EQ(db->GetAudioData("Select1")->MaxCount, 10);
    EXPECT_EQ(db->GetAudioData("NoSuchClip"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "listed twice"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "'Volume' of 'Select1' is not a number"));
}

TEST_F(AudioDatabaseTest, ClipsReadTogetherKeepTheListsOrderAndEachDamagedFileIsNamedOnce) {
    // The clips are decoded side by side; the list, the values and the warnings keep their order.
    const auto root = std::filesystem::temp_directory_path() / "plane_game_audio_database_test";
    std::filesystem::create_directories(root / "Audio");
    struct Bad {
        const char* name;
        std::string_view bytes;
        const char* fault;
    };
    // The sv literals carry their own length, so the zero bytes inside "Cut" are kept; a plain C
    // string would end at the first one. "Cut" announces a fmt chunk of 16 bytes (0x10) and then
    // ends, which makes the chunk run past the end.
    const Bad bad[] = {{"NotWave", "hello, this is no sound"sv, "not a RIFF/WAVE file"},
                       {"Cut", "RIFF\x20\0\0\0WAVEfmt \x10\0\0\0"sv, "chunk runs past the end"}};
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the database is read.
    for (const Bad& b : bad)
        std::ofstream(root / "Audio" / (std::string(b.name) + ".wav"), std::ios::binary)
            .write(b.bytes.data(), static_cast<std::streamsize>(b.bytes.size()));
    const std::vector<std::filesystem::path> before = Engine::Resources::roots();
    std::vector<std::filesystem::path> roots = before;
    // The temporary folder goes in front and the old roots stay behind it, so the good clips are
    // still found. The old roots are put back before the first ASSERT, since a failing ASSERT
    // leaves the test at once.
    roots.insert(roots.begin(), root);
    Engine::Resources::SetRoots(roots);
    LogCapture log;
    auto db = AudioDatabase::FromJson(nlohmann::json::parse(R"({"audioList": [
            {"Clip": "Collect1", "Volume": 0.25}, {"Clip": "NotWave"}, {"Clip": "Select1", "Volume": 0.75},
            {"Clip": "Cut"}, {"Clip": "Propeller", "MaxCount": 3}]})"));
    Engine::Resources::SetRoots(before);
    std::filesystem::remove_all(root);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->audioList.size(), 3u);
    EXPECT_EQ(db->audioList[0].name(), "Collect1");
    EXPECT_FLOAT_EQ(db->audioList[0].Volume, 0.25f);
    EXPECT_EQ(db->audioList[1].name(), "Select1");
    EXPECT_FLOAT_EQ(db->audioList[1].Volume, 0.75f);
    EXPECT_EQ(db->audioList[2].name(), "Propeller");
    EXPECT_EQ(db->audioList[2].MaxCount, 3);
    for (const Bad& b : bad) {
        EXPECT_EQ(db->GetAudioData(b.name), nullptr) << b.name;
        const std::string line = std::string("\"") + b.name + "\": " + b.fault;
        int seen = 0;
        // The condition covers both the type and the text, so a matching warning adds 1 and other
        // entries add 0. Counting, unlike Contains, also catches a file that is reported twice.
        for (const Engine::LogEntry& e : log.entries())
            seen += e.type == LogType::Warning && e.message.find(line) != std::string::npos ? 1 : 0;
        EXPECT_EQ(seen, 1) << line;
    }
}

TEST_F(AudioDatabaseTest, APoolSizeOutOfRangeIsClampedWithTheFileNamed) {
    struct Case {
        const char* size;
        int32_t used;
    };
    // 2e9 still fits an int32_t while 1e300 fits no integer type, so the limit has to be applied
    // before the number is converted. -5 is raised to 0, and 64 passes unchanged.
    for (const Case& c : {Case{"2e9", AudioDatabase::MaxAudioPoolSize},
                          Case{"1e300", AudioDatabase::MaxAudioPoolSize}, Case{"-5", 0}, Case{"64", 64}}) {
        LogCapture log;
        auto db = AudioDatabase::FromJson(
            nlohmann::json::parse(std::string(R"({"InitialAudioPoolSize": )") + c.size + "}"),
            "AudioDatabase.json");
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db->InitialAudioPoolSize, c.used) << c.size;
        // 64 is the one size used as given, so it is the one case that must not produce a warning
        // naming the file.
        EXPECT_EQ(log.Contains(LogType::Warning, "AudioDatabase.json"), c.used != 64) << c.size;
    }
}

TEST_F(AudioDatabaseTest, AMissingDatabaseLeavesTheManagerSilent) {
    LogCapture log;
    EXPECT_EQ(AudioDatabase::Load("Configs/NoAudioDatabaseHere"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "no sound will play"));

    // Init runs while only the test content is searched, and the usual roots return straight after
    // it. Sounds are switched on later so that the -1 cannot come from the switch.
    Engine::Resources::SetRoots({PLANE_GAME_TEST_DATA_DIR "/Resources/Content"});
    auto* audio = Engine::GameObject::Create("Managers")->AddComponent<AudioManager>();
    audio->Init();
    Engine::Resources::ResetRoots();
    audio->TurnOnSounds();
    EXPECT_EQ(audio->PlaySound("Collect1"), -1);
}

}  // namespace
