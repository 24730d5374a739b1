// The whole start-up, as the game runs it, with the save file's read made to fail: twenty seconds
// of play (the demo flight flying, its payout and all) later the player's save is byte for byte
// what it was, still in its place.

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "../../engine/Utils/TempDir.h"
#include "Game/Automation/InputScript.h"
#include "Game/Automation/ScriptedPlayer.h"
#include "Game/Content/GameContent.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Core/Startup/GameStartScene.h"
#include "Game/Managers/PersistentData/PersistentDataFile.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "game/PersistentData/PersistentDataSamples.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"
#include "platform/PublisherSdk/PublisherSdk.h"

using Game::Managers::PersistentDataFile;
using Game::Managers::PersistentDataManager;

namespace {

// Runs the real boot and a flown level over a save file on disk while the file's reader is
// replaced by one that fails, then compares the file with the bytes written at first. SetUp clears
// the static state and writes the save; a test installs its failing reader before calling Play,
// because the save is read during Play. Play itself asserts that a level was reached and flown, so
// an unchanged file cannot come from a game that never got going.
constexpr double kFrame = 1.0 / 60.0;

class SaveSafetyStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        Game::Core::DI::DiResolver::Reset();
        Engine::Application::SetPersistentDataPath(dataDir.path().string());
        Platform::PublisherSdk::PublisherSdk::Set(&sdk);
        Engine::Debug::SetConsoleEnabled(false);
        log = std::make_unique<Engine::LogCapture>();
        Game::Content::GameContent::Register();
        Game::Core::Startup::GameStartScene::Register();
        Game::Automation::ScriptedPlayer::Settings autoplay;
        autoplay.scriptText = std::string(Game::Automation::InputScript::DefaultScript());
        autoplay.repeat = true;
        Game::Automation::ScriptedPlayer::Configure(std::move(autoplay));

        // A player well into the game.
        auto record = PersistentDataSamples::FullyPopulated(12);
        // A distinctive amount, looked for again after the reload in the read-error test.
        record.coinsAmount = 123'456'789;
        std::vector<uint8_t> bytes;
        // A failed assertion in SetUp keeps the test body from running, so no test compares
        // against an empty save.
        ASSERT_TRUE(Game::Managers::PersistentDataSerializer::Serialize(record, bytes));
        saved = std::string(bytes.begin(), bytes.end());
        TempDir::Write(SavePath(), saved);
    }
    void TearDown() override {
        Game::Automation::ScriptedPlayer::Reset();
        // An empty function puts the normal reader back; left in place, the failing one would
        // reach the next test.
        PersistentDataFile::SetReadFunction({});
        Engine::FrameLoop::Reset();
        log.reset();
        Engine::Debug::SetConsoleEnabled(true);
        // The registered pointer is to this fixture's member, so it is dropped before the fixture
        // is destroyed.
        Platform::PublisherSdk::PublisherSdk::Set(nullptr);
        Game::Core::GameBehaviour::ResetStaticEvents();
        Halvorn::SignalHub::SignalHub::Reset();
        Game::Core::DI::DiResolver::Reset();
        Game::Core::Config::ABConfigsHandler::Reset();
        Engine::PlayerPrefs::Reset();
        Engine::Application::SetPersistentDataPath({});
    }

    std::filesystem::path SavePath() const { return dataDir / PersistentDataManager::FileName; }

    /// Boots the game and plays for the given seconds of game time, the demo flight flying.
    void Play(double seconds) {
        // Reported before the scene loads, so the boot has nothing to wait for.
        sdk.ReportInitializationFinished();
        Engine::SceneManager::LoadScene(0);
        // Twenty seconds come to about 1200 ticks; the cast drops a partial frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) Engine::FrameLoop::Tick(kFrame);
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        ASSERT_EQ(Engine::SceneManager::GetActiveScene().path().rfind("Scenes/Levels/", 0), 0u)
            << "the game went on to a level: " << Engine::SceneManager::GetActiveScene().path();
        ASSERT_TRUE(log->Contains("the plane left the launch platform; flight model on"))
            << "the demo flight flew";
    }

    Platform::PublisherSdk::LocalPublisherSdk sdk;
    TempDir dataDir;
    std::string saved;
    std::unique_ptr<Engine::LogCapture> log;
};

}  // namespace

TEST_F(SaveSafetyStartupTest, AFailedSaveManagerStartLeavesTheSaveUntouched) {
    PersistentDataFile::SetReadFunction(
        [](const std::string&, std::vector<uint8_t>&, std::string*) -> PersistentDataFile::ReadStatus {
            // An exception gives the loader neither a status nor an error text, which makes this a
            // different path from the reported failure in the next test.
            throw std::bad_alloc();
        });
    Play(20.0);
    auto* manager = Game::Core::DI::DiResolver::Resolve<PersistentDataManager>();
    ASSERT_NE(manager, nullptr) << "the game started";
    // The manager exists and the game runs on, but with saving off.
    EXPECT_FALSE(manager->CanSave());
    EXPECT_TRUE(TempDir::Read(SavePath()) == saved);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "start-up failed"));
    // A file set aside under this suffix would mean the failed read had been taken for damaged
    // contents.
    EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".corrupt-1"));
}

TEST_F(SaveSafetyStartupTest, AReadErrorLeavesTheFileInPlaceAndUnchanged) {
    PersistentDataFile::SetReadFunction([](const std::string&, std::vector<uint8_t>&, std::string* error) {
        *error = "cannot read: Input/output error";
        return PersistentDataFile::ReadStatus::Failed;
    });
    Play(20.0);
    EXPECT_TRUE(TempDir::Read(SavePath()) == saved);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Input/output error"));
    EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".corrupt-1"));
    // Once the disk reads again, the progress is there.
    PersistentDataFile::SetReadFunction({});
    // This is the manager of the running game, not a new one: with the reader restored, Load takes
    // the coins from the untouched file.
    auto* manager = Game::Core::DI::DiResolver::Resolve<PersistentDataManager>();
    ASSERT_NE(manager, nullptr);
    manager->Load();
    EXPECT_EQ(manager->GetCoinsAmount(), 123'456'789);
}
