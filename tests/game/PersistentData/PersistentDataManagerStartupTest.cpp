/*
 * Checks what Initialize() does with the save file it finds: none, an older one, a damaged one, or
 * one with unknown members. Each path ends in a usable record that is sized to the configured
 * levels and skins and written back. The tests prepare the folder and the fake services first,
 * start the manager, then compare the live record with the file, because some migrations happen
 * only after the start-up save. Later tests cover a failed save, the default folder and the
 * copying of A/B settings.
 */
#include "PersistentDataManagerFixture.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "PersistentDataSamples.h"
#include "engine/Core/Application.h"
#include "engine/Serialization/NrbfWriter.h"

namespace PersistentDataTest {

namespace {

// The flag of a skin says whether it is unlocked from the start, as "gold" is in the fresh-install
// test.
PersistentDataSkinSet SkinSet(const std::string& id, std::vector<PersistentDataSkin> skins) {
    return PersistentDataSkinSet{id, std::move(skins)};
}

}  // namespace

TEST_F(ManagerTest, FreshInstallSetsUpANewPlayerAndSavesIt) {
    struct Case {
        const char* what;
        // An absent record is a case of its own, apart from a record with gems switched off; both
        // must give 0 gems.
        std::optional<PersistentDataABValues::Gems> gems;
        int expectedGems;
    };
    const Case cases[] = {
        {"gems on", PersistentDataABValues::Gems{true, 5}, 5},
        {"gems off", PersistentDataABValues::Gems{false, 5}, 0},
        {"no gem record", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        // The previous round saved a file, which would turn this one into an ordinary start.
        std::filesystem::remove(SavePath());
        services.ab.gemConfig = c.gems;
        // The empty entry in the middle has to be skipped: three configured sets give two records,
        // and "set-b" moves up to index 1.
        services.skins = {SkinSet("set-a", {{"red", false}, {"gold", true}}), std::nullopt,
                          SkinSet("set-b", {{"plain", true}})};
        // Built by hand instead of through Start(), because the audio event fires during
        // Initialize() and the subscription must exist by then.
        manager = std::make_unique<PersistentDataManager>(services, dir.path().string());
        int audioEvents = 0;
        Engine::Subscription audio = manager->OnAudioOnChanged.Subscribe([&] { ++audioEvents; });
        manager->Initialize();

        const PersistentData& d = manager->persistentData();
        EXPECT_TRUE(d.audioOn) << c.what;
        EXPECT_EQ(audioEvents, 1) << c.what;
        EXPECT_EQ(d.gemAmount, c.expectedGems) << c.what;
        EXPECT_EQ(d.coinsAmount, 0) << c.what;
        EXPECT_EQ(d.levelDatasList.size(), 3u) << c.what;
        EXPECT_EQ(d.levelVIPDatasList.size(), 2u) << c.what;
        EXPECT_TRUE(d.levelEventDatasList.empty()) << c.what;
        // ASSERT stops the test here, as the lines below index into the list.
        ASSERT_EQ(d.skinsDataList.size(), 2u) << c.what;
        EXPECT_EQ(d.skinsDataList[0].id, std::optional<std::string>("set-a"));
        // The first skin of the set is selected even though it is locked; "gold", the unlocked
        // one, is not preferred.
        EXPECT_EQ(d.skinsDataList[0].SelectedSkin, std::optional<std::string>("red"));
        EXPECT_FALSE(d.skinsDataList[0].skins[0].Unlocked);
        EXPECT_TRUE(d.skinsDataList[0].skins[1].Unlocked);
        EXPECT_TRUE(FileIsCurrent()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(manager->persistentDataPath() + ".tmp")) << c.what;
    }
}

TEST_F(ManagerTest, StartUpMigratesAnExistingSave) {
    PersistentData old;
    // One saved record against three configured levels: the list must grow by two at the end and
    // leave record 0 alone.
    old.levelDatasList.resize(1);
    old.levelDatasList[0].currentBestDistance = 77.0f;
    old.consecutiveHighscores = 4;
    old.attemptcountLevel = 7;
    old.TotalFlightAttemptCount = 0;
    // A stored 0 for either ticket factor is replaced with the neutral 1 at start-up, so recharge
    // time and capacity are left unscaled.
    old.fillTicketsSpeed = 0.0f;
    old.ticketsCapacityFactor = 0.0f;
    // Skipits are added to the gems already owned: 2 + 3 = 5. The configured starting amount of 5
    // is not paid on top, which would give 10.
    old.skipitsAmount = 3;
    old.gemAmount = 2;
    WriteSave(old);
    services.ab.gemConfig = PersistentDataABValues::Gems{true, 5};
    Start();

    const PersistentData& d = manager->persistentData();
    ASSERT_EQ(d.levelDatasList.size(), 3u);
    EXPECT_EQ(d.levelDatasList[0].currentBestDistance, 77.0f);
    EXPECT_EQ(d.levelDatasList[1].rocketLevel, -1);
    EXPECT_EQ(d.levelVIPDatasList.size(), 2u);
    // A streak of high scores ends with the session: the saved 4 becomes 0 in memory and in the
    // file.
    EXPECT_EQ(d.consecutiveHighscores, 0);
    EXPECT_EQ(FileRecord().consecutiveHighscores, 0);
    EXPECT_EQ(d.fillTicketsSpeed, 1.0f);
    EXPECT_EQ(d.ticketsCapacityFactor, 1.0f);
    // With gems on, skipits become gems; no fresh-install defaults on an existing save.
    EXPECT_EQ(d.gemAmount, 5);
    EXPECT_EQ(d.skipitsAmount, 0);
    // Fresh installs turn audio on, so a false here shows that the existing save's own setting was
    // respected.
    EXPECT_FALSE(d.audioOn);
    // The lifetime flight count is migrated after the save, so the file still has 0.
    EXPECT_EQ(d.TotalFlightAttemptCount, 7);
    EXPECT_EQ(FileRecord().TotalFlightAttemptCount, 0);
}

TEST_F(ManagerTest, GemsSurviveStartUpWhileTheGemSettingIsOff) {
    PersistentData old;
    old.gemAmount = 5;
    old.skipitsAmount = 3;
    for (std::optional<PersistentDataABValues::Gems> gems :
         {std::optional<PersistentDataABValues::Gems>(PersistentDataABValues::Gems{false, 5}),
          std::optional<PersistentDataABValues::Gems>()}) {
        // Written again for each setting, so the second round does not start from the first
        // round's result.
        WriteSave(old);
        services.ab.gemConfig = gems;
        Start();
        EXPECT_EQ(manager->GemAmount(), 5);
        EXPECT_EQ(manager->SkipitsAmount(), 3);
        // The second start reads what the first one saved, so a loss that only shows after a round
        // trip is caught as well.
        Start();
        EXPECT_EQ(FileRecord().gemAmount, 5);
    }
}

// Three levels are configured but five records were saved. Cutting the list to the configured size
// would destroy the player's progress in the last two.
TEST_F(ManagerTest, ListsAreNeverShortened) {
    PersistentData old;
    old.levelDatasList.resize(5);
    // A mark in the last record shows that its contents survive, not just the list's length.
    old.levelDatasList[4].attemptCount = 9;
    WriteSave(old);
    Start();
    ASSERT_EQ(manager->persistentData().levelDatasList.size(), 5u);
    EXPECT_EQ(FileRecord().levelDatasList[4].attemptCount, 9);

    // Events may change after start-up. The list then follows the new names in memory, while the
    // file waits for the next save.
    services.events = {"E1", "E2", "E3"};
    manager->UpdateEventLevelDatasListSize();
    EXPECT_EQ(manager->persistentData().levelEventDatasList.size(), 3u);
    EXPECT_TRUE(FileRecord().levelEventDatasList.empty());  // no save
}

TEST_F(ManagerTest, SkinSetsGainNewSkinsAndKeepTheirChoices) {
    PersistentData old;
    // The saved set has "red" and "blue", the configured one "green" and "red". The merge must
    // keep "blue", which is no longer configured, and must not add "red" twice.
    PersistentData::SkinsData kept("set-a", {{"red", false}, {"blue", false}});
    kept.SelectedSkin = "blue";
    kept.skins[0].Unlocked = true;  // bought
    PersistentData::SkinsData unselected("set-b", {{"plain", false}});
    unselected.SelectedSkin = "";
    old.skinsDataList = {kept, unselected};
    WriteSave(old);
    services.skins = {SkinSet("set-a", {{"green", true}, {"red", false}}),
                      SkinSet("set-b", {{"first", false}})};
    Start();

    const auto& sets = manager->persistentData().skinsDataList;
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].SelectedSkin, std::optional<std::string>("blue"));
    // Two saved skins plus the new "green" make three. New skins go to the end, so saved ones keep
    // their index.
    ASSERT_EQ(sets[0].skins.size(), 3u);
    // The saved unlock wins over the configured false; otherwise a bought skin would be locked
    // again.
    EXPECT_TRUE(sets[0].skins[0].Unlocked);
    EXPECT_EQ(sets[0].skins[2].id, std::optional<std::string>("green"));
    EXPECT_TRUE(sets[0].skins[2].Unlocked);
    // The selection falls to the first configured skin, although the saved list begins with
    // "plain".
    EXPECT_EQ(sets[1].SelectedSkin, std::optional<std::string>("first"));
}

TEST_F(ManagerTest, DamagedFileIsKeptAsideAndTheGameStartsFresh) {
    std::vector<uint8_t> valid;
    // The cut and flipped cases are made from a real, fully populated save, so they differ from a
    // good file only in the damage.
    ASSERT_TRUE(PersistentDataSerializer::Serialize(PersistentDataSamples::FullyPopulated(), valid));
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The truncated case keeps the first third of the bytes; the flipped one changes just the
    // first byte and keeps the length.
    const Case cases[] = {
        {"empty file", ""},
        {"text", "{\"coins\": 12}"},
        {"truncated save", std::string(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 3))},
        {"flipped header", std::string(1, '\x07') + std::string(valid.begin() + 1, valid.end())},
    };
    Engine::Debug::SetConsoleEnabled(false);
    // Counts on across the cases, because the copies of earlier rounds stay in the folder: the
    // suffix runs from 1 to 4.
    int number = 0;
    for (const Case& c : cases) {
        TempDir::Write(SavePath(), c.bytes);
        Engine::LogCapture log;
        Start();
        // Each damaged file gets the next numbered copy; none replaces an earlier one.
        const std::string aside = SavePath().string() + ".corrupt-" + std::to_string(++number);
        // The error has to name the full path of the copy, so that the player's data can be found
        // again.
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, aside)) << c.what;
        EXPECT_TRUE(TempDir::Read(aside) == c.bytes) << c.what;
        // Audio on is the sign of a fresh start; a loaded save keeps its stored setting.
        EXPECT_TRUE(manager->AudioOn()) << c.what;
        EXPECT_EQ(manager->persistentData().levelDatasList.size(), 3u) << c.what;
        EXPECT_TRUE(FileIsCurrent()) << c.what;
    }
}

TEST_F(ManagerTest, UnknownMembersAreReportedAndDropped) {
    // A file whose record carries a member this version does not know.
    const std::string lib(PersistentDataSerializer::GameLibraryName);
    // Describes the class by hand, as the current serializer would not write an unknown member.
    // Names, types and the values given to AddClassObject match by position: futureMember is 1,
    // currentLevelCounter is 6.
    Engine::NrbfClassInfo info{"Game.Managers.PersistentData",
                               lib,
                               {"futureMember", "currentLevelCounter"},
                               {Engine::NrbfMemberType::Primitive(Engine::NrbfPrimitiveType::Int32),
                                Engine::NrbfMemberType::Primitive(Engine::NrbfPrimitiveType::Int32)}};
    Engine::NrbfGraph graph;
    graph.root = graph.AddClassObject(&info, {int32_t{1}, int32_t{6}});
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Engine::NrbfWriter::Write(graph, bytes));
    TempDir::Write(SavePath(), std::string(bytes.begin(), bytes.end()));
    Engine::Debug::SetConsoleEnabled(false);
    Engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "futureMember"));
    // The 6 proves that the file was really loaded: one unknown member must not make the manager
    // discard the rest. Members missing from the file do not stop the load either.
    EXPECT_EQ(manager->CurrentLevelCounter(), 6);
    // The start-up save rewrote the file without the member: the original is kept aside.
    EXPECT_TRUE(TempDir::Read(SavePath().string() + ".corrupt-1") == std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(FileIsCurrent());
}

TEST_F(ManagerTest, SaveFailureIsLoggedAndKeepsThePreviousFile) {
    Start();
    // Puts 10 coins into the file as the last good state.
    manager->AddCoinsAmount(10, true);
    std::string before = FileBytes();
    // The temporary file's place is taken by a folder, so the write cannot start.
    std::filesystem::create_directories(SavePath().string() + ".tmp");
    Engine::Debug::SetConsoleEnabled(false);
    Engine::LogCapture log;
    // The coins still go to 15 in memory. Only the write fails, and since it goes to the temporary
    // file first, the previous save stays intact.
    manager->AddCoinsAmount(5, true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "cannot save"));
    EXPECT_EQ(FileBytes(), before);
    std::filesystem::remove_all(SavePath().string() + ".tmp");
    // With the folder gone, a plain Save() succeeds and writes the 5 coins that the failed attempt
    // could not.
    EXPECT_TRUE(manager->Save());
    EXPECT_EQ(FileRecord().coinsAmount, 15);
}

}  // namespace PersistentDataTest

namespace PersistentDataTest {

TEST_F(ManagerTest, WithoutAFolderTheApplicationsDataFolderIsUsed) {
    Engine::Application::SetPersistentDataPath(dir.path().string());
    PersistentDataManager fromApplication(services);
    // Reset before the path is read back: the manager must have taken the folder in its
    // constructor. It also keeps the global setting from reaching other tests.
    Engine::Application::Reset();
    EXPECT_EQ(fromApplication.persistentDataPath(), (dir / "PersistentData.data").string());
    // The application's folder is the fixture's own, so the file has to appear at SavePath().
    fromApplication.Initialize();
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

}  // namespace PersistentDataTest

namespace PersistentDataTest {

TEST(PersistentDataABValues, ComeFromTheRunsRecords) {
    using Game::Core::Config::ABConfigsHandler;
    // The handler's records are static and outlive a test, so they are reset before use and again
    // after the values are taken.
    ABConfigsHandler::Reset();
    ABConfigsHandler::gemConfig.useGems = true;
    ABConfigsHandler::gemConfig.gemsAmount = 9;
    ABConfigsHandler::freeRVShopConfig.shopScrollRefresh = true;
    ABConfigsHandler::incomeOfferPopup.enabled = true;
    ABConfigsHandler::incomeOfferPopup.offerDurationSc = 120;
    PersistentDataABValues values = PersistentDataABValues::FromABConfigsHandler();
    // Resetting before the checks shows that the values are a snapshot, not a view of the handler.
    ABConfigsHandler::Reset();
    ASSERT_TRUE(values.gemConfig.has_value());
    EXPECT_TRUE(values.gemConfig->useGems);
    EXPECT_EQ(values.gemConfig->gemsAmount, 9);
    EXPECT_TRUE(values.shopScrollRefresh);
    EXPECT_TRUE(values.incomeOfferEnabled);
    EXPECT_EQ(values.incomeOfferDurationSc, 120);
    // A new snapshot after the reset gives the default duration of 300, not the 120 set above.
    EXPECT_EQ(PersistentDataABValues::FromABConfigsHandler().incomeOfferDurationSc, 300);
}

}  // namespace PersistentDataTest
