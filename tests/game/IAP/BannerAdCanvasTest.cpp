// The drawn banner: it follows the SDK's banner, takes the creatives in turn, and a broken
// creatives file still leaves an advertisement to show.

#include <fstream>

#include "Game/UI/Canvases/BannerAdCanvas.h"
#include "IAPFixture.h"
#include "engine/Core/Resources.h"
#include "engine/UI/Text.h"

namespace IAPTest {

namespace {

using Game::UI::Canvases::BannerAdCanvas;

class BannerAdCanvasTest : public IAPFixture {
protected:
    // The resource roots and cache outlive a test, so both are put back here. Otherwise the next
    // test would look in this one's temporary folder.
    void TearDown() override {
        if (canvas != nullptr) Engine::Object::DestroyImmediate(canvas->gameObject());
        Engine::Resources::ResetRoots();
        Engine::Resources::ClearCache();
        IAPFixture::TearDown();
    }
    Platform::PublisherSdk::IAdsService& Ads() {
        return Platform::PublisherSdk::LocalPublisherSdk::Instance().Ads();
    }
    std::string Title() const { return canvas->title.get()->text(); }
    // A content root of the test's own in front of the shipped one, holding the creatives file.
    void WriteCreatives(const std::string& text) {
        std::filesystem::create_directories(root.path() / "Ads");
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the folder becomes a root.
        std::ofstream(root.path() / "Ads" / "BannerAds.json") << text;
        auto roots = Engine::Resources::roots();
        roots.insert(roots.begin(), root.path());
        Engine::Resources::SetRoots(roots);
        // Without this, a creatives file loaded earlier could be served instead of the one just
        // written.
        Engine::Resources::ClearCache();
    }

    TempDir root;
    BannerAdCanvas* canvas = nullptr;
};

// Only one frame of a sixtieth of a second runs, far short of the 30 seconds of rotation, so each
// change of title comes from a new showing and not from the timer.
TEST_F(BannerAdCanvasTest, TheStripFollowsTheSdksBannerAndEachShowingBringsTheNextCreative) {
    WriteCreatives(R"({"rotateSeconds": 30, "creatives": [
        {"title": "First", "cta": "GET", "rating": 4.4}, {"title": "Second", "rating": 3.6}]})");
    canvas = BannerAdCanvas::Build();
    Frames(1);
    EXPECT_FALSE(canvas->IsShowing());
    Ads().ShowBanner();
    // No frame runs after ShowBanner, so the strip has to follow the SDK within the call.
    EXPECT_TRUE(canvas->IsShowing());
    EXPECT_EQ(Title(), "First");
    EXPECT_EQ(canvas->ctaText.get()->text(), "GET");
    Ads().HideBanner();
    EXPECT_FALSE(canvas->IsShowing());
    Ads().ShowBanner();
    EXPECT_EQ(Title(), "Second");
    Ads().ShowBanner();  // already up: no change of advertiser
    EXPECT_EQ(Title(), "Second");
}

TEST_F(BannerAdCanvasTest, ABrokenOrEmptyCreativesFileLeavesTheBuiltInAdvertisement) {
    struct Case {
        const char* file;
        const char* logged;
    };
    // The first text does not parse, the second parses but has the wrong types, and the third is
    // well formed with no creatives and too short a rotation.
    for (const Case& c :
         {Case{"{not json", "unreadable"}, Case{R"({"creatives": {"title": 3}})", "unreadable"},
          Case{R"({"rotateSeconds": 0, "creatives": []})", "rotateSeconds below 5"}}) {
        // Clears the warnings of the previous case, so each file must produce its own.
        log->Clear();
        WriteCreatives(c.file);
        BannerAdCanvas::Creatives loaded = BannerAdCanvas::LoadCreatives();
        // An ASSERT, since the next line reads the first element.
        ASSERT_EQ(loaded.creatives.size(), 1u) << c.file;
        EXPECT_FALSE(loaded.creatives[0].title.empty()) << c.file;
        // A rotation of 0 falls back to the default of 30 and is not raised to the minimum of 5.
        EXPECT_FLOAT_EQ(loaded.rotateSeconds, 30.0f) << c.file;
        EXPECT_TRUE(log->Contains(Engine::LogType::Warning, c.logged)) << c.file;
        // WriteCreatives adds its folder to the current roots, so without this they would gain one
        // more copy with each case.
        Engine::Resources::ResetRoots();
    }
}

TEST_F(BannerAdCanvasTest, StarsAreTheRatingRoundedAndKeptWithinFive) {
    struct Case {
        float rating;
        int lit;
    };
    // 4.6 rounds up to 5 and 4.4 down to 4, while -2 and 9 are held to 0 and 5. NaN has to be
    // caught before the conversion, because turning it into an int is undefined in C++.
    for (const Case& c : {Case{4.6f, 5}, Case{4.4f, 4}, Case{-2.0f, 0}, Case{9.0f, 5},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}})
        EXPECT_EQ(BannerAdCanvas::LitStars(c.rating), c.lit) << c.rating;
}

}  // namespace

}  // namespace IAPTest
