/*
 * Loads the audio database through Resources, checks its entries one by one, and loads the clip
 * that each entry names to see that it has a plausible length. The names gathered on the way are
 * then compared with a fixed list, so a clip missing from the data is reported by name. Value
 * ranges use EXPECT, so one bad number does not hide the problems after it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Resources.h"

using namespace Engine;

TEST(AudioDatabase, EveryEntryIsWellFormedAndItsGeneratedClipPlays) {
    Resources::ResetRoots();
    const std::optional<nlohmann::json> loaded = Resources::Load("AudioDatabase");
    ASSERT_TRUE(loaded.has_value());
    const nlohmann::json& db = *loaded;
    ASSERT_TRUE(db.is_object());
    ASSERT_TRUE(db.contains("InitialAudioPoolSize") && db["InitialAudioPoolSize"].is_number_integer());
    EXPECT_GT(db["InitialAudioPoolSize"].get<int>(), 0);
    ASSERT_TRUE(db.contains("audioList") && db["audioList"].is_array());

    std::set<std::string> names;
    for (const nlohmann::json& entry : db["audioList"]) {
        ASSERT_TRUE(entry.contains("Clip") && entry["Clip"].is_string()) << entry.dump();
        const std::string name = entry["Clip"].get<std::string>();
        // The second member is false when the name was already in the set, so a repeated clip is
        // reported and the loop goes on.
        EXPECT_TRUE(names.insert(name).second) << "duplicate clip " << name;
        ASSERT_TRUE(entry["Volume"].is_number()) << name;
        EXPECT_GT(entry["Volume"].get<float>(), 0.0f) << name;
        EXPECT_LE(entry["Volume"].get<float>(), 1.0f) << name;
        ASSERT_TRUE(entry["TimeBetween"].is_number()) << name;
        EXPECT_GE(entry["TimeBetween"].get<float>(), 0.0f) << name;
        ASSERT_TRUE(entry["MaxCount"].is_number_integer()) << name;

        // The database holds bare names and the clips are loaded from under "Audio/"; the loaded
        // clip must report the bare name again.
        AudioClipPtr clip = AudioClip::Load("Audio/" + name);
        ASSERT_NE(clip, nullptr) << "no generated clip for " << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.0f) << name;
        EXPECT_LT(clip->length(), 10.0f) << name;
    }

    // Every clip name the game plays.
    for (const char* name : {"Select1",       "Collect1",    "Cancel1",
                             "Popup1",        "Woosh1",      "BalloonPop1",
                             "Collect3",      "Ambience",    "TierUpgradeCharge",
                             "Victory1",      "Explosion3",  "Collect2",
                             "FlagPoleSpawn", "Explosion1",  "RocketPropulsion",
                             "PlaneLaunch",   "RopeStretch", "Propeller",
                             "Flying",        "Cast1",       "Powerup2",
                             "Impact1",       "Impact2",     "Impact3",
                             "Impact4",       "Splash1",     "Splash2"}) {
        // Only this direction is checked: a database entry that is absent from the list above
        // still passes.
        EXPECT_TRUE(names.count(name)) << name << " is not in the audio database";
    }
}
