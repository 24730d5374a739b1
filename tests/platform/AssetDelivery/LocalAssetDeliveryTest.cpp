// The local asset delivery: packs as folders, the download size, a download that advances on real
// time to a loaded bundle, packs already on the device, the network and the mobile-data dialog,
// names that are no pack, and the failures a test can ask for.

#include <gtest/gtest.h>

#include "../../engine/Utils/TempDir.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "platform/AssetDelivery/AssetBundle.h"
#include "platform/AssetDelivery/LocalAssetDelivery.h"

namespace {

using namespace Platform::AssetDelivery;

// The delivery and the loaded bundles are process-wide, so both are reset before and after each
// test. The frame loop moves only through Tick, which makes the progress of a download exact: at
// 1000 bytes per second and 0.1 s per frame, 100 bytes arrive each frame.
class LocalAssetDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        // The resets come before the settings, so that the folder and the speed below are applied
        // to a fresh delivery.
        delivery.Reset();
        AssetBundles::Reset();
        delivery.SetPacksFolder(dir.path());
        delivery.SetBytesPerSecond(1000.0);
        // level_a has no manifest, so its size is the sum of its files, subfolders included: 500 +
        // 1500 = 2000 bytes, or 20 frames of download.
        TempDir::Write(dir.path() / "level_a" / "LevelContent.json", std::string(500, 'x'));
        TempDir::Write(dir.path() / "level_a" / "Terrain" / "Height.raw", std::string(1500, 'y'));
        // The manifest's size differs on purpose from the few bytes in the folder, so a test can
        // tell which of the two was used.
        TempDir::Write(dir.path() / "level_big" / "pack.json", R"({"downloadSizeBytes": 12582912})");
        TempDir::Write(dir.path() / "level_big" / "LevelContent.json", "{}");
        TempDir::Write(dir.path() / "level_other" / "pack.json", R"({"bundleName": "something_else"})");
        TempDir::Write(dir.path() / "level_other" / "a.txt", "a");
    }
    void TearDown() override {
        delivery.Reset();
        AssetBundles::Reset();
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    static void Tick(int frames = 1, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) Engine::FrameLoop::Tick(dt);
    }
    TempDir dir;
    // A reference to the shared instance, not a copy: what a test sets here stays set until the
    // next Reset.
    LocalAssetDelivery& delivery = LocalAssetDelivery::Instance();
};

// All three requests are made in the same frame and one tick answers them. A name without a folder
// gives an error instead of a size.
TEST_F(LocalAssetDeliveryTest, TheDownloadSizeIsTheFilesOrTheManifestsSize) {
    auto a = delivery.GetDownloadSize("level_a");
    auto big = delivery.GetDownloadSize("level_big");
    auto none = delivery.GetDownloadSize("level_none");
    EXPECT_FALSE(a->IsDone()) << "answered on a later frame";
    Tick();
    EXPECT_EQ(a->DownloadSize(), 2000);
    EXPECT_EQ(big->DownloadSize(), 12582912);
    EXPECT_EQ(none->Error(), AssetDeliveryErrorCode::BundleUnavailable);
}

TEST_F(LocalAssetDeliveryTest, ABundleDownloadsOverTimeAndLoads) {
    auto request = delivery.RetrieveAssetBundleAsync("level_a");
    EXPECT_EQ(request->Status(), AssetDeliveryStatus::Pending);
    // The first frame only moves the request from Pending to Downloading and brings no bytes. The
    // next ten bring 1000 of 2000, hence exactly half, and ten more complete the pack after 21
    // frames in all.
    Tick();
    EXPECT_EQ(request->Status(), AssetDeliveryStatus::Downloading);
    Tick(10);  // 1000 bytes per second, 0.1 s per frame
    EXPECT_NEAR(request->DownloadProgress(), 0.5f, 1e-6f);
    EXPECT_EQ(AssetBundles::Find("level_a"), nullptr);
    Tick(10);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), AssetDeliveryErrorCode::NoError);
    AssetBundle* bundle = request->LoadedAssetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "level_a");
    EXPECT_TRUE(bundle->Contains("Terrain/Height.raw"));
    EXPECT_TRUE(delivery.IsPackDownloaded("level_a"));

    // Unloading takes the bundle from memory but leaves the pack on the device. The old request
    // then gives null, and a new one needs a single frame instead of 21.
    AssetBundles::UnloadAllAssetBundles(true);
    EXPECT_EQ(request->LoadedAssetBundle(), nullptr);
    auto again = delivery.RetrieveAssetBundleAsync("level_a");
    Tick();
    EXPECT_TRUE(again->IsDone()) << "a pack on the device loads at the next frame";
}

TEST_F(LocalAssetDeliveryTest, OnMobileDataTheDownloadWaitsForWifiOrConsent) {
    delivery.SetNetwork(NetworkType::MobileData);
    // The player's answer is yes, given three frames after the dialog is shown: two ticks leave it
    // open and the third closes it.
    delivery.SetCellularConfirmationAnswer(true, 3);
    auto request = delivery.RetrieveAssetBundleAsync("level_a");
    Tick(5);
    EXPECT_EQ(request->Status(), AssetDeliveryStatus::WaitingForWifi);
    EXPECT_EQ(request->DownloadProgress(), 0.0f);
    auto dialog = delivery.ShowCellularDataConfirmation();
    Tick(2);
    EXPECT_FALSE(dialog->IsDone());
    Tick();
    EXPECT_TRUE(dialog->Allowed());
    // The waiting request takes up the consent one frame after the dialog's answer. The 25 frames
    // that follow exceed the 20 that 2000 bytes need.
    Tick();
    EXPECT_EQ(request->Status(), AssetDeliveryStatus::Downloading);
    Tick(25);
    EXPECT_TRUE(request->IsDone());
}

TEST_F(LocalAssetDeliveryTest, FailuresByNetworkByNameAndOnRequest) {
    delivery.SetNetwork(NetworkType::None);
    auto offline = delivery.RetrieveAssetBundleAsync("level_a");
    delivery.SetNetwork(NetworkType::Wifi);
    auto unsafe = delivery.RetrieveAssetBundleAsync("../level_a");
    auto missing = delivery.RetrieveAssetPackAsync("level_missing");
    delivery.FailNextRequests("level_big", AssetDeliveryErrorCode::InsufficientStorage, 2);
    auto first = delivery.RetrieveAssetBundleAsync("level_big");
    auto second = delivery.RetrieveAssetBundleAsync("level_big");
    auto third = delivery.RetrieveAssetBundleAsync("level_big");
    // The network goes away again before any request is processed. The third level_big request was
    // made on Wifi and still ends in NetworkError, while the bad names and the two asked-for
    // failures keep their own codes, so those take precedence over the network.
    delivery.SetNetwork(NetworkType::None);
    Tick();
    EXPECT_EQ(offline->Error(), AssetDeliveryErrorCode::NetworkError);
    EXPECT_EQ(unsafe->Error(), AssetDeliveryErrorCode::BundleUnavailable);
    EXPECT_EQ(missing->Error(), AssetDeliveryErrorCode::BundleUnavailable);
    EXPECT_EQ(first->Error(), AssetDeliveryErrorCode::InsufficientStorage);
    EXPECT_EQ(second->Error(), AssetDeliveryErrorCode::InsufficientStorage);
    EXPECT_EQ(third->Error(), AssetDeliveryErrorCode::NetworkError) << "the asked-for failures are used up";
    EXPECT_STREQ(ErrorName(AssetDeliveryErrorCode::NetworkError), "NetworkError");
}

TEST_F(LocalAssetDeliveryTest, APackMayHoldABundleOfAnotherName) {
    auto request = delivery.RetrieveAssetBundleAsync("level_other");
    // The pack is under 100 bytes, so one frame of download is enough after the frame that starts
    // it.
    Tick(5);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(AssetBundles::Find("level_other"), nullptr);
    EXPECT_NE(AssetBundles::Find("something_else"), nullptr);
}

TEST_F(LocalAssetDeliveryTest, APrefetchDownloadsWithoutLoading) {
    auto request = delivery.RetrieveAssetPackAsync("level_a");
    // 25 frames cover the 21 that level_a needs. The pack is then on the device, yet no bundle is
    // registered as loaded.
    Tick(25);
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(delivery.IsPackDownloaded("level_a"));
    EXPECT_TRUE(AssetBundles::GetAllLoadedAssetBundles().empty());
}

}  // namespace
