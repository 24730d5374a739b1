// The level content download: the switch through "BridgeScene" with every bundle released, the
// fast path for the current bundle, status texts and sizes, retries after errors up to a limit
// with a way out for the player, waiting for Wi-Fi, packs that bring another bundle, one load at
// a time, and the prefetch.

#include <gtest/gtest.h>

#include <algorithm>

#include "../../engine/Utils/TempDir.h"
#include "../Support/ProgressionFixture.h"
#include "Game/Content/Levels/ProgressionScenes.h"
#include "Game/Managers/AssetBundles/AssetBundlesManagerAndroid.h"
#include "Game/UI/Canvases/ConfirmationWindowCanvas.h"
#include "engine/UI/Text.h"
#include "platform/AssetDelivery/AssetBundle.h"
#include "platform/AssetDelivery/LocalAssetDelivery.h"

namespace ProgressionTest {
namespace {

using Game::Managers::AssetBundles::AssetBundlesManagerAndroid;
using Game::UI::Canvases::ConfirmationWindowCanvas;
using namespace Platform::AssetDelivery;

// Fixture with two packs on disk, a local delivery with a fixed download speed, and a manager
// wired by hand to the base fixture's scene and UI managers. pool[3] needs pack_a and pool[4]
// needs pack_b, while a test starts in pool[2], which gets no bundle here. The delivery is a
// shared instance and the bundle registry is static, so both are reset before and after a test.
class AssetBundlesManagerTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        delivery.Reset();
        AssetBundles::Reset();
        delivery.SetPacksFolder(packs.path());
        // A pack of 12,582,912 bytes (12 MiB) therefore takes about three frames, which leaves
        // time for the status texts to be seen.
        delivery.SetBytesPerSecond(4.0 * 1024 * 1024 * 60);  // 4 MiB per frame
        for (const char* pack : {"pack_a", "pack_b"}) {
            TempDir::Write(packs.path() / pack / "pack.json", R"({"downloadSizeBytes": 12582912})");
            TempDir::Write(packs.path() / pack / "LevelContent.json", "{}");
        }
        Game::Content::Levels::ProgressionScenes::RegisterBridgeScene();
        MakeUniverses(1, 6);
        pool[3]->assetBundleName = "pack_a";
        pool[4]->assetBundleName = "pack_b";
        Start();
        Enter(pool[2]);
        // The pointers are set before SubscribeToEvents, so the first event the manager hears
        // finds them ready.
        bundles = std::make_unique<AssetBundlesManagerAndroid>();
        bundles->scenesManager = scenesManager;
        bundles->uiManager = uiManager;
        bundles->delivery = &delivery;
        bundles->SubscribeToEvents();
    }
    void TearDown() override {
        // The manager holds pointers to the delivery and to the base fixture's managers, so it
        // goes first.
        bundles.reset();
        delivery.Reset();
        AssetBundles::Reset();
        ProgressionFixture::TearDown();
    }
    std::string Active() const { return Engine::SceneManager::GetActiveScene().path(); }
    /// Runs frames until the level's scene is active (or the limit), collecting status texts.
    bool RunUntilIn(const LevelPtr& level, int limit = 400) {
        // The scene is checked before a frame is run, so a level that is already active costs
        // none, and once more after the last frame. A second call in the same test adds to the
        // texts of the first.
        for (int i = 0; i < limit; ++i) {
            if (Active() == level->scenePath) return true;
            Frames(1);
            // Stored only on a change, so neighbours in the list are real transitions. A text set
            // and replaced within one frame is not seen.
            if (statuses.empty() || statuses.back() != bundles->currentRequestStatusMessage)
                statuses.push_back(bundles->currentRequestStatusMessage);
        }
        return Active() == level->scenePath;
    }
    bool Saw(const std::string& status) const {
        return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
    }

    TempDir packs;
    LocalAssetDelivery& delivery = LocalAssetDelivery::Instance();
    std::unique_ptr<AssetBundlesManagerAndroid> bundles;
    std::vector<std::string> statuses;
};

TEST_F(AssetBundlesManagerTest, ALevelWithContentLoadsThroughTheBridgeOnceItsBundleIsIn) {
    std::vector<std::string> loaded;
    auto token = Engine::SceneManager::sceneLoaded.Subscribe(
        [&](Engine::Scene scene, Engine::LoadSceneMode) { loaded.push_back(scene.path()); });
    // A baseline, so that unloads made during the set-up do not count.
    const int unloadsBefore = AssetBundles::unloadCount();
    scenesManager->GoToLevel(pool[3]);
    EXPECT_NE(uiManager->progressBarWindowCanvas(), nullptr);
    ASSERT_TRUE(RunUntilIn(pool[3]));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Scenes/BridgeScene", pool[3]->scenePath}));
    EXPECT_EQ(AssetBundles::unloadCount(), unloadsBefore + 1);
    EXPECT_TRUE(Saw("Downloading 12.0mb")) << "12,582,912 bytes";

    EXPECT_EQ(bundles->currentBundleName, "pack_a");
    EXPECT_FALSE(bundles->loadingAssetBundle);
    EXPECT_EQ(delivery.bundleRequestCount(), 1);
}

TEST_F(AssetBundlesManagerTest, TheCurrentBundleGoesStraightThroughTheBridge) {
    scenesManager->GoToLevel(pool[3]);
    ASSERT_TRUE(RunUntilIn(pool[3]));
    // Taken after the first visit, so a rise could only come from the second. Going back to
    // pool[2] leaves pack_a current, which the fast path relies on.
    const int unloads = AssetBundles::unloadCount();
    Enter(pool[2]);
    scenesManager->GoToLevel(pool[3]);
    EXPECT_EQ(bundles->currentRequestStatusMessage, "Loading");
    ASSERT_TRUE(RunUntilIn(pool[3], 20));
    EXPECT_EQ(AssetBundles::unloadCount(), unloads) << "nothing is unloaded on this path";
    EXPECT_EQ(delivery.bundleRequestCount(), 1);
}

TEST_F(AssetBundlesManagerTest, AnotherLevelsBundleReleasesTheCurrentOneFirst) {
    scenesManager->GoToLevel(pool[3]);
    ASSERT_TRUE(RunUntilIn(pool[3]));
    scenesManager->GoToLevel(pool[4]);
    ASSERT_TRUE(RunUntilIn(pool[4]));
    EXPECT_EQ(AssetBundles::Find("pack_a"), nullptr);
    EXPECT_NE(AssetBundles::Find("pack_b"), nullptr);
    EXPECT_EQ(bundles->currentBundleName, "pack_b");
}

TEST_F(AssetBundlesManagerTest, FailedRequestsAreRetriedASecondApart) {
    // Three failures stay below the retry limit, so the fourth request brings the pack: 3 + 1 = 4.
    delivery.FailNextRequests("pack_a", AssetDeliveryErrorCode::NetworkError, 3);
    scenesManager->GoToLevel(pool[3]);
    ASSERT_TRUE(RunUntilIn(pool[3]));
    EXPECT_EQ(delivery.bundleRequestCount(), 4);
    EXPECT_TRUE(Saw("Error: NetworkError"));
}

TEST_F(AssetBundlesManagerTest, AfterTheRetryLimitThePlayerIsToldAndMayTryAgain) {
    // Seven failures outlast one round of five requests and leave two for the round after OK.
    delivery.FailNextRequests("pack_a", AssetDeliveryErrorCode::NetworkError, 7);
    scenesManager->GoToLevel(pool[3]);
    EXPECT_FALSE(RunUntilIn(pool[3], 400));
    EXPECT_EQ(delivery.bundleRequestCount(), AssetBundlesManagerAndroid::DefaultMaxFailedRequests);
    EXPECT_EQ(Active(), "Scenes/BridgeScene");
    EXPECT_EQ(uiManager->progressBarWindowCanvas(), nullptr) << "the loading window is gone";
    // Both flags must be down once the manager gives up, since a load or switch still marked as
    // running would turn the player's retry away.
    EXPECT_FALSE(bundles->loadingAssetBundle);
    EXPECT_FALSE(bundles->IsSwitching());
    auto windows = Engine::GameObject::FindObjectsOfType<ConfirmationWindowCanvas>();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->messageText->text(),
              "The level could not be downloaded. Check your connection, then press OK to try again.");
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "could not be downloaded"));
    windows[0]->OnPressedOkButton();  // the two failures left, then success
    ASSERT_TRUE(RunUntilIn(pool[3]));
    // Five requests before the window, then two failures and a success: 5 + 3 = 8.
    EXPECT_EQ(delivery.bundleRequestCount(), 8);
}

TEST_F(AssetBundlesManagerTest, OnMobileDataThePlayerIsAskedOncePerWait) {
    delivery.SetNetwork(NetworkType::MobileData);
    scenesManager->GoToLevel(pool[3]);
    ASSERT_TRUE(RunUntilIn(pool[3]));
    EXPECT_EQ(delivery.dialogCount(), 1);
    EXPECT_TRUE(Saw("Waiting for internet..."));
    // Texts are stored on change, so the entry after this one is what replaced it.
    auto wait = std::find(statuses.begin(), statuses.end(), "Waiting for internet...");
    ASSERT_NE(wait + 1, statuses.end());
    EXPECT_EQ(*(wait + 1), "") << "cleared right after the wait";
}

TEST_F(AssetBundlesManagerTest, RefusingMobileDataEndsTheWaitWithTheMessage) {
    delivery.SetNetwork(NetworkType::MobileData);
    // A refusal ends like the retry limit does: one window, and a manager that is free for another
    // load.
    delivery.SetCellularConfirmationAnswer(false);
    scenesManager->GoToLevel(pool[3]);
    EXPECT_FALSE(RunUntilIn(pool[3], 200));
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<ConfirmationWindowCanvas>().size(), 1u);
    EXPECT_FALSE(bundles->loadingAssetBundle);
}

TEST_F(AssetBundlesManagerTest, APackWithAnotherBundleDoesNotHangTheSwitch) {
    // The pack still arrives, but its bundle has another name than the level asks for. The switch
    // has to end with the message instead of waiting for a bundle that will not come.
    TempDir::Write(packs.path() / "pack_a" / "pack.json", R"({"bundleName": "renamed"})");
    scenesManager->GoToLevel(pool[3]);
    EXPECT_FALSE(RunUntilIn(pool[3], 100));
    EXPECT_FALSE(bundles->loadingAssetBundle) << "the load ended and can start again";
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<ConfirmationWindowCanvas>().size(), 1u);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "came without the bundle of that name"));
}

TEST_F(AssetBundlesManagerTest, OneLoadAtATimeAndOneSwitchAtATime) {
    // Called directly, without a scene switch. The request for pack_b comes while pack_a is in
    // flight and is dropped, not queued: it is still absent twelve frames later.
    bundles->TryToLoadAssetBundle("pack_a");
    bundles->TryToLoadAssetBundle("pack_b");
    Frames(2);
    EXPECT_EQ(delivery.bundleRequestCount(), 1);
    Frames(10);
    EXPECT_NE(AssetBundles::Find("pack_a"), nullptr);
    EXPECT_EQ(AssetBundles::Find("pack_b"), nullptr);

    // The same rule for switches: the first call wins, and the second leaves a warning and does
    // not redirect it.
    scenesManager->GoToLevel(pool[4]);
    scenesManager->GoToLevel(pool[3]);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "already switching"));
    ASSERT_TRUE(RunUntilIn(pool[4]));
}

TEST_F(AssetBundlesManagerTest, APrefetchFetchesThePackAndLogsAFailure) {
    bundles->TryToPreloadAssetBundle("pack_b");
    EXPECT_TRUE(bundles->IsPreloading());
    // Ten frames cover the download of about three, so the flag has had time to drop.
    Frames(10);
    EXPECT_FALSE(bundles->IsPreloading());
    EXPECT_TRUE(delivery.IsPackDownloaded("pack_b"));
    EXPECT_EQ(AssetBundles::Find("pack_b"), nullptr) << "nothing is loaded by a prefetch";
    delivery.FailNextRequests("pack_a", AssetDeliveryErrorCode::NetworkError, 1);
    bundles->TryToPreloadAssetBundle("pack_a");
    Frames(3);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "[PAD] Failed to prefetch asset pack: NetworkError"));
    EXPECT_EQ(bundles->GetRequestProgressPercentage(), 0.0f) << "no request: nothing done, never above 1";
}

}  // namespace
}  // namespace ProgressionTest
