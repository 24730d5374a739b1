// The local publisher SDK: what arrives when, and what the settable parts of the stand-in change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/Utils/TempDir.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "platform/Haptics/Haptics.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"
#include "platform/RatePrompt/RatePrompt.h"

using namespace Platform::PublisherSdk;

namespace {

// 60 frames make one second. The tests stop a frame short of a limit and then step a frame past
// it, so rounding in the summed frame times cannot decide the result.
constexpr double kFrame = 1.0 / 60.0;

// Each test has its own SDK, but the frame loop, the console switch and the resource roots are
// shared by the process and are put back in TearDown.
class PublisherSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Engine::Debug::SetConsoleEnabled(true);
        Engine::Resources::ResetRoots();
        Engine::FrameLoop::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(kFrame);
    }
    // Constructed before SetUp and destroyed after TearDown, so it exists during both frame loop
    // resets.
    LocalPublisherSdk sdk;
};

TEST_F(PublisherSdkTest, InitialisationReportsOnALaterFrameAfterItsDelay) {
    int reports = 0;
    auto subscription = sdk.InitializationFinished().Subscribe([&](bool) { ++reports; });
    sdk.SetInitializationDelay(0.5f);
    sdk.Initialize();
    EXPECT_EQ(reports, 0) << "never in the call";
    // The limit of 0.5 s is 30 frames: 29 stay below it, and two more reach 31, or 0.517 s.
    Frames(29);  // 0.483 s
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(sdk.IsInitialized());
    Frames(2);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(sdk.IsInitialized());
    sdk.Initialize();
    Frames(60);
    EXPECT_EQ(reports, 1) << "initialising again after the report does nothing";
}

TEST_F(PublisherSdkTest, AZeroDelayStillWaitsForTheNextFrameAndANegativeOneNeverReports) {
    int reports = 0;
    auto subscription = sdk.InitializationFinished().Subscribe([&](bool) { ++reports; });
    // Even with no delay the report waits for a tick, so a caller may subscribe right after
    // Initialize in the same frame and still receive it.
    sdk.SetInitializationDelay(0.0f);
    sdk.Initialize();
    EXPECT_EQ(reports, 0);
    Frames(1);
    EXPECT_EQ(reports, 1);

    // A second SDK on the same frame loop has its own state: the first one is initialised while
    // this one stays stuck. 600 frames are ten seconds.
    LocalPublisherSdk stuck;
    int stuckReports = 0;
    auto s2 = stuck.InitializationFinished().Subscribe([&](bool) { ++stuckReports; });
    stuck.SetInitializationDelay(-1.0f);
    stuck.Initialize();
    Frames(600);
    EXPECT_EQ(stuckReports, 0);
    EXPECT_FALSE(stuck.IsInitialized());
}

TEST_F(PublisherSdkTest, ARewardedVideoIsATimedOverlayWithTheOutcomeSet) {
    LocalAdsService& ads = sdk.LocalAds();
    ads.SetAdDuration(1.0f);
    std::vector<bool> outcomes;
    std::vector<bool> closedEvents;
    auto closed = ads.OnAdClosed.Subscribe([&](AdKind, bool watched) { closedEvents.push_back(watched); });

    // Availability depends on the overlay as well as on the setting: it is true here and false as
    // soon as an ad is showing.
    ASSERT_TRUE(ads.IsRewardedVideoAvailable(false));
    ads.ShowRewardedVideo("MasterSlingshot", [&](bool watched) { outcomes.push_back(watched); });
    EXPECT_TRUE(ads.IsShowingAd());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(false)) << "one overlay at a time";
    Engine::Time::SetTimeScale(0.0f);  // the game is paused: the ad runs on real time anyway
    // 59 frames are 0.983 s of a one-second ad, and two more make 1.017 s. The time scale of zero
    // stays set for the second ad too.
    Frames(59);
    EXPECT_TRUE(outcomes.empty());
    Frames(2);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_FALSE(ads.IsShowingAd());

    // An ad that is not watched to the end still calls back, with false, and still raises the
    // closed event. Callers can count on one answer per ad shown.
    ads.SetWatchedToEnd(false);
    ads.ShowRewardedVideo("x", [&](bool watched) { outcomes.push_back(watched); });
    Frames(61);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
    EXPECT_EQ(closedEvents, (std::vector<bool>{true, false}));
}

TEST_F(PublisherSdkTest, UnavailableAdsCompleteWithFalseOnTheNextFrame) {
    LocalAdsService& ads = sdk.LocalAds();
    ads.SetRewardedVideoAvailable(false);
    std::vector<bool> outcomes;
    // The callback is not dropped when no ad can be shown. It comes with false on the next frame,
    // never inside the call, so callers handle one order of events for both outcomes.
    ads.ShowRewardedVideo("x", [&](bool watched) { outcomes.push_back(watched); });
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(ads.IsShowingAd());
    Frames(1);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(PublisherSdkTest, PremiumPlayersSeeNoInterstitialNorBanner) {
    LocalAdsService& ads = sdk.LocalAds();
    ads.SetAdDuration(0.0f);
    sdk.SetPremium(true);
    std::vector<bool> outcomes;
    // The second argument switches off the pacing, so the false outcome can only come from the
    // premium state.
    ads.ShowInterstitial([&](bool watched) { outcomes.push_back(watched); }, true);
    EXPECT_FALSE(ads.IsShowingAd());
    Frames(1);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    ads.ShowBanner();
    EXPECT_FALSE(ads.IsBannerVisible());

    sdk.SetPremium(false);
    ads.ShowBanner();
    EXPECT_TRUE(ads.IsBannerVisible());
    // The banner goes away inside SetPremium, without a frame in between.
    sdk.SetPremium(true);
    EXPECT_FALSE(ads.IsBannerVisible()) << "premium hides a banner on screen";
}

TEST_F(PublisherSdkTest, InterstitialPacingHoldsUnlessIgnored) {
    LocalAdsService& ads = sdk.LocalAds();
    ads.SetAdDuration(0.0f);
    // The second request comes two frames, about 0.03 s, after the first and falls within the ten
    // seconds, so it is answered with false. The third comes just as early but ignores the pacing
    // and is shown. The first has no earlier ad to wait for.
    ads.SetInterstitialPacing(10.0f);
    std::vector<bool> outcomes;
    auto record = [&](bool watched) { outcomes.push_back(watched); };
    ads.ShowInterstitial(record);
    Frames(2);
    ads.ShowInterstitial(record);
    Frames(2);
    ads.ShowInterstitial(record, true);
    Frames(2);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false, true}));
}

TEST_F(PublisherSdkTest, AnalyticsRecordsAreJsonLinesInTheDataFolder) {
    TempDir dir;
    JsonLinesAnalytics& analytics = sdk.LocalAnalytics();
    // The folder is set before the first event, so that all three records go to the file read
    // below.
    analytics.SetDataFolder(dir.path());
    analytics.TrackCustomEvent("enter_hangar", nlohmann::json::object());
    analytics.TrackGameFinished(3, true, {{"distance", 412}});
    analytics.TrackFunnelStep("tutorial", 2, "drag");

    std::string text = TempDir::Read(dir / JsonLinesAnalytics::FileName);
    std::vector<nlohmann::json> lines;
    // Only text that ends in a newline counts as a line. The count of three therefore also shows
    // that the last record was written with its line end.
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(nlohmann::json::parse(text.substr(start, end - start)));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["record"], "custom_event");
    EXPECT_EQ(lines[0]["name"], "enter_hangar");
    EXPECT_EQ(lines[0]["eventType"], "custom");
    // An event sent without a context leaves the key out instead of writing an empty value.
    EXPECT_FALSE(lines[0].contains("context"));
    EXPECT_EQ(lines[1]["properties"]["distance"], 412);
    EXPECT_EQ(lines[2]["step"], 2);
    // Only TrackGameFinished raises this count; the custom event and the funnel step do not.
    EXPECT_EQ(analytics.GamesPlayedCount(), 1);
}

TEST_F(PublisherSdkTest, TextsFallBackToEnglishThenToTheKey) {
    TempDir dir;
    TempDir::Write(dir / "Localization/en.json", R"({"Replay": "Replay", "Continue": "Continue"})");
    TempDir::Write(dir / "Localization/fr.json", R"({"Replay": "Rejouer"})");
    // Valid JSON, but an array and not an object, so the file exists and still cannot serve as a
    // table of texts.
    TempDir::Write(dir / "Localization/xx.json", R"(["not", "a", "table"])");
    Engine::Resources::SetRoots({dir.path()});
    ILocalizationService& texts = sdk.Localization();

    // English is in use before any call to SetLanguage.
    EXPECT_EQ(texts.GetLocalizedText("Replay"), "Replay");
    EXPECT_TRUE(texts.SetLanguage("fr"));
    EXPECT_EQ(texts.GetLocalizedText("Replay"), "Rejouer");
    EXPECT_EQ(texts.GetLocalizedText("Continue"), "Continue") << "English stands in";
    EXPECT_EQ(texts.GetLocalizedText("Engine.Upgrade.Jet"), "Engine.Upgrade.Jet")
        << "a missing key shows the key";

    // The capture must exist before the calls whose warning it is to hold.
    Engine::LogCapture log;
    EXPECT_FALSE(texts.SetLanguage("de"));
    EXPECT_FALSE(texts.SetLanguage("xx"));
    EXPECT_FALSE(texts.SetLanguage("../Configs/x"));
    // A failed SetLanguage returns false and keeps the language that was set, here after three
    // failures in a row.
    EXPECT_EQ(texts.CurrentLanguage(), "fr");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "no texts for language 'de'"));
    EXPECT_TRUE(texts.SetLanguage("EN")) << "the game's upper-case codes name the same tables";
    EXPECT_EQ(texts.CurrentLanguage(), "en");
}

TEST_F(PublisherSdkTest, TheShippedEnglishTextsCoverTheGamesKeys) {
    // No roots are set here, so the table comes from the default ones and not from a test folder.
    // The assertion stops the test before a missing table is dereferenced.
    auto english = Engine::Resources::Load("Localization/en");
    ASSERT_TRUE(english && english->is_object());
    for (const char* key : {"Continue", "Replay", "Universe", "Message.NoAdAvailable", "Message.NoGems"})
        EXPECT_TRUE((*english)[key].is_string()) << key;
}

TEST_F(PublisherSdkTest, TheOfflineGateHoldsPlayUntilTheConnectionReturns) {
    sdk.SetOfflinePlayAllowed(false);
    sdk.SetConnected(false);
    int plays = 0;
    // Offline and without permission to play offline, the request is held and not refused. The
    // connection's return releases it once, on the next frame and not inside SetConnected.
    sdk.RequestPlay([&] { ++plays; });
    Frames(5);
    EXPECT_EQ(plays, 0);
    sdk.SetConnected(true);
    EXPECT_EQ(plays, 0);
    Frames(1);
    EXPECT_EQ(plays, 1);

    sdk.SetConnected(false);
    sdk.SetOfflinePlayAllowed(true);
    sdk.RequestPlay([&] { ++plays; });
    Frames(1);
    EXPECT_EQ(plays, 2) << "offline play allowed";
}

TEST_F(PublisherSdkTest, ConsentAndDebugPages) {
    sdk.SetConsentAnswer(false);
    std::vector<bool> answers;
    // The answer set beforehand arrives on the next frame, like the other callbacks of the SDK,
    // and HasConsent agrees with it.
    sdk.ShowConsentScreen([&](bool consented) { answers.push_back(consented); });
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(sdk.HasConsent());

    int pressed = 0;
    sdk.Debug().AddPage({"Game", {{"Level select", [&] { ++pressed; }}}});
    // Press runs the action inside the call, so no frame is needed before the count is checked.
    // For an unknown button it returns false and runs nothing.
    EXPECT_TRUE(sdk.Debug().Press("Game", "Level select"));
    EXPECT_FALSE(sdk.Debug().Press("Game", "Missing"));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(sdk.Debug().Pages().size(), 1u);
}

TEST_F(PublisherSdkTest, HapticsAndTheRatePromptAreRecordedCalls) {
    using Platform::Haptics::Haptics;
    Haptics::Reset();
    // The arguments are amplitude, frequency and duration. The frequency of 2.0 is recorded as
    // 1.0, and the duration of one second is over after 61 frames.
    Haptics::PlayConstant(0.5f, 2.0f, 1.0f);
    EXPECT_TRUE(Haptics::IsPlaying());
    EXPECT_FLOAT_EQ(Haptics::CurrentAmplitude(), 0.5f);
    EXPECT_FLOAT_EQ(Haptics::Calls().back().frequency, 1.0f) << "clamped";
    Frames(61);
    EXPECT_FALSE(Haptics::IsPlaying()) << "a constant haptic ends after its duration";
    Haptics::PlayPreset(Platform::Haptics::HapticPatterns::Success);
    Haptics::Stop();
    EXPECT_FALSE(Haptics::IsPlaying());
    Haptics::SetHapticsActive(false);
    // Counted after the switch-off, so the comparison covers only the preset that follows: it is
    // not even recorded.
    size_t calls = Haptics::Calls().size();
    Haptics::PlayPreset(Platform::Haptics::HapticPatterns::Failure);
    EXPECT_EQ(Haptics::Calls().size(), calls) << "switched off by the player";
    // Haptics is static and outlives this test, so it is reset at the end as well as at the start.
    Haptics::Reset();

    using Platform::RatePrompt::RatePrompt;
    RatePrompt::Reset();
    RatePrompt::ClearDisplayConditions();
    EXPECT_TRUE(RatePrompt::conditionsCleared());
    // Only the first request reports success, yet both are counted.
    EXPECT_TRUE(RatePrompt::RequestReview());
    EXPECT_FALSE(RatePrompt::RequestReview());
    EXPECT_EQ(RatePrompt::requestCount(), 2);
}

}  // namespace

TEST_F(PublisherSdkTest, AdRevenueIsRecordedPerImpressionOnceSubscribed) {
    LocalAdsService& ads = sdk.LocalAds();
    ads.SetAdDuration(0.0f);
    // Counts afresh over all records at each call. Records without a name take the default and are
    // passed over.
    auto revenueRecords = [&] {
        int n = 0;
        for (const auto& record : sdk.LocalAnalytics().Records())
            if (record.value("name", "") == "ad_revenue") ++n;
        return n;
    };
    // The ads here are shown without a callback, which is allowed: the revenue record does not
    // depend on one.
    ads.ShowRewardedVideo("before", nullptr);
    Frames(2);
    EXPECT_EQ(revenueRecords(), 0) << "nothing before the game subscribes";

    sdk.SubscribeAdRevenueAnalytics();
    sdk.SubscribeAdRevenueAnalytics();  // the start-up subscribes once; a repeat adds nothing
    EXPECT_TRUE(sdk.isAdRevenueSubscribed());
    ads.ShowRewardedVideo("MasterSlingshot", nullptr);
    Frames(2);
    ads.ShowInterstitial(nullptr, true);
    Frames(2);
    // Two ads after the subscription give two records. A doubled subscription would give four, and
    // the ad shown before it is not added afterwards. The assertion also makes sure that there is
    // a last record to read.
    ASSERT_EQ(revenueRecords(), 2);
    const auto& last = sdk.LocalAnalytics().Records().back();
    EXPECT_EQ(last["properties"]["ad_type"], "interstitial");
    EXPECT_EQ(last["properties"]["currency"], "USD");
}
