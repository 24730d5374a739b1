/*
 * Checks when a survey invitation is shown, how often it returns and that an answer is paid once.
 * SurveyManager runs on a config that can be edited and is driven by game state changes through
 * Idle and Flight. In place of a popup it gets a callback that counts invitations and keeps the
 * closing function, so each test decides whether the player answered. The last test covers the
 * popup alone.
 */
#include "../Support/FakeRemoteConfigs.h"
#include "Game/Features/Surveys/Config/SurveyConfig.h"
#include "Game/Features/Surveys/SurveyManager.h"
#include "Game/Signals/CollectRewardsSignal.h"
#include "LiveOpsFixture.h"
#include "UI/Popups/Survey/SurveyPopup.h"

using namespace LiveOpsTest;
using Game::Core::GameStates::GameState;
using Game::Features::Surveys::SurveyManager;

namespace {

class SurveyRemoteConfigs : public FakeRemoteConfigs {
public:
    // Held as non-const so that SetUp can edit it, while the manager sees it as const through the
    // override.
    std::shared_ptr<Game::Features::Surveys::Config::SurveyConfig> survey =
        std::make_shared<Game::Features::Surveys::Config::SurveyConfig>();
    Ptr<const Game::Features::Surveys::Config::SurveyConfig> SurveyConfig() const override { return survey; }
};

class SurveyTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        auto& config = *remote.survey;
        config.Enabled = true;
        config.maxTimesToShowIfIgnored = 2;
        config.flightsCountToShowAgainIfIgnored = 3;
        config.ConditionType = Game::Features::Surveys::Config::SurveyConditionType::AtXLevel;
        config.ConditionValue = 1;
        config.Url = "https://survey.example.com/planes";
        config.Rewards = {{Game::Data::InventoryType::Gems, 5}};
        manager = std::make_unique<SurveyManager>(
            &remote, &Save(), nullptr,
            [this](const std::string&, const std::vector<Game::Data::RewardData>&,
                   std::function<void(bool)> closed) {
                ++shown;
                // Kept for the test to call later: false for an ignored invitation, true for an
                // answered one.
                onClosed = std::move(closed);
            });
        manager->Initialize();
        // Counts reward entries, not gems: the single entry of 5 gems adds 1 to paid.
        rewards = Halvorn::SignalHub::SignalHub::Get<Game::Signals::CollectRewardsSignal>().AddListener(
            nullptr, [this](std::vector<Game::Data::RewardData> r) { paid += static_cast<int>(r.size()); });
    }
    void Idle() { manager->OnGameStateChanged(GameState::Loading, GameState::Idle); }
    void Flight() { manager->OnGameStateChanged(GameState::InFlight, GameState::Failed); }

    // Declared before the manager, which holds its address. Members are destroyed in reverse
    // order, so the manager goes first.
    SurveyRemoteConfigs remote;
    std::unique_ptr<SurveyManager> manager;
    std::function<void(bool)> onClosed;
    int shown = 0;
    int paid = 0;
    Halvorn::SignalHub::ListenerId rewards;
};

}  // namespace

TEST_F(SurveyTest, IgnoredInvitationsComeBackAfterFlightsUpToTheLimit) {
    Idle();
    EXPECT_EQ(shown, 1);
    onClosed(false);
    Idle();
    Flight();
    Flight();
    // Only two of the three required flights have been made, so the count stays at 1 until the
    // next one.
    Idle();
    EXPECT_EQ(shown, 1);
    Flight();
    Idle();
    EXPECT_EQ(shown, 2);
    onClosed(false);
    // Five flights are more than enough for a return, but two ignored invitations reach
    // maxTimesToShowIfIgnored and the manager stops listening.
    for (int i = 0; i < 5; ++i) Flight();
    Idle();
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(manager->IsListening());
    EXPECT_EQ(paid, 0);
}

TEST_F(SurveyTest, AnAnswerPaysOnceWithTheFlagInTheSameSave) {
    Idle();
    // A copy, so the same closing function can be called twice. The second call must not pay
    // again.
    auto closed = onClosed;
    closed(true);
    closed(true);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(FileRecord().isSurveyAnswered);
    Idle();
    EXPECT_EQ(shown, 1);
}

TEST_F(SurveyTest, ThePopupOpensOnlyHttpsLinksAndClosingAfterTheLinkCountsAsAnswered) {
    auto* popup = Engine::GameObject::Create("Survey")->AddComponent<UI::Popups::Survey::SurveyPopup>();
    std::optional<bool> answered;
    // Plain http is refused, so Answer leaves didAnswer false.
    popup->Setup({"http://survey.example.com", {}, [&](bool a) { answered = a; }});
    popup->Answer();
    EXPECT_FALSE(popup->didAnswer);
    popup->Setup({"https://survey.example.com", {}, [&](bool a) { answered = a; }});
    popup->Answer();
    popup->Close();
    EXPECT_EQ(answered, std::optional<bool>(true));
}
