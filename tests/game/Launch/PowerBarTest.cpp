// The launch power bar: the boost read from the arrow's angle, frozen when the launch begins, the
// bar hidden at the launch and on return to the upgrade screen, the pop-up pictures and the offer
// button's event.

#include "Game/UI/Buttons/Others/MasterSlingshotCanvasButton.h"
#include "Game/qmr/PowerBar.h"
#include "Game/qmr/UIPop.h"
#include "LaunchFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"

using namespace LaunchTest;
using Game::qmr::PowerBar;
using Game::qmr::UIPop;

namespace {

// The arrow's value is 1 when upright and falls evenly to 0 at 90 degrees on either side, so the
// boost runs from 2 down to 1. 350 is 10 degrees off upright, which leaves 80/90 and a boost of
// about 1.889. Beyond 90 degrees, as at 120 and 180, the boost stays at 1 and does not drop below
// it.
TEST(PowerBarBoost, TheArrowAngleGivesTheBoost) {
    struct Case {
        float angle;
        float boost;
    };
    for (Case c : {Case{0, 2}, Case{90, 1}, Case{-90, 1}, Case{270, 1}, Case{120, 1}, Case{45, 1.5f},
                   Case{-45, 1.5f}, Case{315, 1.5f}, Case{350, 1.0f + 80.0f / 90.0f}, Case{180, 1}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(1.0f + PowerBar::GetArrowCenteredValue(c.angle), c.boost, 1e-5f);
    }
}

TEST(PowerBarBoost, TheBoostPicksThePopUpPicture) {
    struct Case {
        float amount;
        int picture;
    };
    // The picture is an index into the pop-up's sprites: 0 above 1.85, 1 from the threshold up to
    // and including 1.85, and -1 for no picture. The pairs 1.86 and 1.85, then 1.3 and 1.2999, sit
    // on either side of the two borders, so a changed comparison shows up here.
    for (Case c : {Case{1.0f + 80.0f / 90.0f, 0}, Case{1.86f, 0}, Case{1.85f, 1}, Case{1.3f, 1},
                   Case{1.2999f, -1}, Case{1.0f, -1}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(UIPop::PictureForAmount(c.amount, PowerBar::GetFxMinThreshold()), c.picture);
    }
}

class PowerBarTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("PowerBar");
        // The object stays inactive until the arrow and both animations are assigned, so that the
        // bar first becomes active with its fields filled in.
        go->SetActive(false);
        arrow = Engine::GameObject::Create("Arrow")->transform();
        arrow->SetParent(go->transform(), false);
        arrowAnimation = go->AddComponent<Game::qmr::Seams::AnimationPlayer>();
        canvasAnimation = go->AddComponent<Game::qmr::Seams::AnimationPlayer>();
        // The arrow starts out swinging, so a test can tell whether an event stopped it or left it
        // running.
        arrowAnimation->Play();
        bar = go->AddComponent<PowerBar>();
        bar->arrowUI = arrow;
        bar->arrowAnimation = arrowAnimation;
        bar->canvasAnimation = canvasAnimation;
        go->SetActive(true);
    }
    void SetArrow(float degrees) { arrow->SetLocalEulerAngles({0, 0, degrees}); }

    Engine::Transform* arrow = nullptr;
    Game::qmr::Seams::AnimationPlayer* arrowAnimation = nullptr;
    Game::qmr::Seams::AnimationPlayer* canvasAnimation = nullptr;
    PowerBar* bar = nullptr;
};

TEST_F(PowerBarTest, TheBoostFollowsTheArrowUntilTheLaunchBegins) {
    SetArrow(-10.0f);  // read back as 350
    Step();
    EXPECT_NEAR(bar->boost_amount, 1.0f + 80.0f / 90.0f, 1e-4f);
    PlaneDragHandler::onAboutToLaunchPlane.Invoke();
    EXPECT_TRUE(bar->stopped);
    EXPECT_FALSE(arrowAnimation->playing);
    EXPECT_EQ(canvasAnimation->lastPlayedClip, "UIOff");
    // An arrow still being read would now give 1 + 10/90, about 1.111. Keeping 1.889 over three
    // more steps shows that the launch event froze the boost.
    SetArrow(80.0f);
    Step(3);
    EXPECT_NEAR(bar->GetForce(), 1.0f + 80.0f / 90.0f, 1e-4f);
}

TEST_F(PowerBarTest, BackToTheUpgradeScreenHidesTheBarButTheArrowSwings) {
    // The state change plays the same UIOff clip as the launch but does not freeze the reading:
    // the arrow at 45 degrees still gives 1 + 45/90 = 1.5 on the next step.
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameStateChangedSignal>().Dispatch(GameState::Launch,
                                                                                         GameState::Idle);
    EXPECT_EQ(canvasAnimation->lastPlayedClip, "UIOff");
    EXPECT_TRUE(arrowAnimation->playing);
    SetArrow(45.0f);
    Step();
    EXPECT_NEAR(bar->boost_amount, 1.5f, 1e-4f);
}

TEST_F(PowerBarTest, ThePopUpShowsThePictureOfTheBoost) {
    Engine::GameObject* go = Engine::GameObject::Create("Pop");
    auto* pop = go->AddComponent<UIPop>();
    auto* anim = go->AddComponent<Game::qmr::Seams::AnimationPlayer>();
    go->AddComponent<Engine::UI::RectTransform>();
    auto* img = go->AddComponent<Engine::UI::Image>();
    pop->anim = anim;
    pop->img = img;
    pop->sprites = {"UI/Star", "UI/Check"};
    // 1.85 belongs to the second picture, so the order of the sprites list must match the indices
    // PictureForAmount returns: Star is 0 and Check is 1.
    pop->PopBasedOnAmount(1.85f, bar);
    EXPECT_EQ(img->sprite(), Engine::UI::SpriteLibrary::Get("UI/Check"));
    EXPECT_EQ(anim->playCount, 1);
    pop->PopBasedOnAmount(1.9f, bar);
    EXPECT_EQ(img->sprite(), Engine::UI::SpriteLibrary::Get("UI/Star"));
    // A boost of 1.29 is under the threshold and has no picture, so the play count stays at the 2
    // reached by the earlier calls.
    pop->PopBasedOnAmount(1.29f, bar);
    EXPECT_EQ(anim->playCount, 2);
    pop->sprites.clear();
    pop->PopUI(1);  // no picture: logged, nothing plays
    EXPECT_EQ(anim->playCount, 2);
}

TEST_F(PowerBarTest, TheOfferButtonAnnouncesItsClick) {
    Engine::GameObject* go = Engine::GameObject::Create("Offer");
    go->SetActive(false);
    go->AddComponent<Engine::UI::RectTransform>();
    auto* button = go->AddComponent<Engine::UI::Button>();
    auto* offer = go->AddComponent<Game::UI::Buttons::Others::MasterSlingshotCanvasButton>();
    offer->button = button;
    go->SetActive(true);
    // The handler captures this list by reference. Being declared before the token, it is also
    // destroyed after it.
    std::vector<Game::UI::Buttons::Others::MasterSlingshotCanvasButton*> pressed;
    auto token = Game::UI::Buttons::Others::MasterSlingshotCanvasButton::onPressed.Subscribe(
        [&](auto* b) { pressed.push_back(b); });
    button->Press();
    // A press on an inactive button must not be announced, so the list ends with one entry
    // although Press is called twice.
    go->SetActive(false);
    button->Press();
    EXPECT_EQ(pressed, (std::vector<Game::UI::Buttons::Others::MasterSlingshotCanvasButton*>{offer}));
}

}  // namespace
