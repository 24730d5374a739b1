// The live-ops floating buttons as the level builds them: they belong to the upgrade screen, so
// they show while the plane rests on the slingshot and stay away from the grab to the next rest.

#include <string>
#include <utility>
#include <vector>

#include "Game/Content/LiveOps/FloatingButtonsVisibility.h"
#include "Game/Content/LiveOps/LiveOpsCanvasBuilder.h"
#include "Game/Content/Screens/GameSprites.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "LiveOpsFixture.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

using namespace LiveOpsTest;
using Game::Content::LiveOps::FloatingButtonsVisibility;
using Game::Content::LiveOps::LiveOpsCanvasBuilder;
using Game::Features::PlaneFlight::PlaneVehicle;
using Mode = PlaneVehicle::PhysicsMode;

namespace {

// Inactive objects are searched too, so a hidden button is still found. The first match wins, and
// an unknown name gives null.
Engine::GameObject* Child(Engine::GameObject* root, const std::string& name) {
    for (auto* t : root->GetComponentsInChildren<Engine::Transform>(true))
        if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
}

class FloatingButtonsTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        // The sprites are registered before the canvas is built, because the icons need them for
        // their pictures.
        Game::Content::Screens::GameSprites::Register();
        canvas = LiveOpsCanvasBuilder::Build();
        floating = Child(canvas, "FloatingButtons");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers without checking them again.
        ASSERT_NE(floating, nullptr);
        visibility = floating->GetComponent<FloatingButtonsVisibility>();
        ASSERT_NE(visibility, nullptr);
        visibility->SubscribeToEvents();  // the game's event subscriber does this on enable
        // The plane is made after the buttons have subscribed, so its mode changes reach them.
        plane = Engine::GameObject::Create("Plane")->AddComponent<PlaneVehicle>();
        Tick();
    }
    void TearDown() override {
        Engine::UI::SpriteLibrary::Clear();
        LiveOpsFixture::TearDown();
    }
    /// The mode change, then long enough for the fade to end.
    void Enter(Mode mode) {
        plane->SetPhysicsMode(mode);
        // The 20 ticks cover the whole fade, so a caller can compare the alpha with exactly 0 or
        // 1.
        Tick(20);
    }
    Engine::UI::CanvasGroup* Group() const { return visibility->group.get(); }

    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* floating = nullptr;
    FloatingButtonsVisibility* visibility = nullptr;
    PlaneVehicle* plane = nullptr;
};

}  // namespace

TEST_F(FloatingButtonsTest, OnlyARestingPlaneShowsThem) {
    // The rule is a static function of the mode's number, so all the listed modes are checked here
    // without a fade or an event.
    const std::vector<std::pair<Mode, bool>> cases = {
        {Mode::None, false},     {Mode::Attached, true}, {Mode::Dragging, false},
        {Mode::Launched, false}, {Mode::Flying, false},  {Mode::Crashed, false},
    };
    for (const auto& [mode, shown] : cases)
        EXPECT_EQ(FloatingButtonsVisibility::ShownFor(static_cast<int>(mode)), shown)
            << "mode " << static_cast<int>(mode);
}

TEST_F(FloatingButtonsTest, AFlightHidesThemUntilTheNextRest) {
    Enter(Mode::Attached);
    EXPECT_FLOAT_EQ(Group()->alpha(), 1.0f);
    EXPECT_TRUE(Group()->interactable());

    // Grabbing the plane stops taps at once, before the fade is through.
    plane->SetPhysicsMode(Mode::Dragging);
    // No tick has run since the mode change, so the input flags must change within the event
    // itself; only the alpha takes time.
    EXPECT_FALSE(Group()->interactable());
    EXPECT_FALSE(Group()->blocksRaycasts());
    Tick(20);
    EXPECT_FLOAT_EQ(Group()->alpha(), 0.0f);

    // The modes follow the order of a real flight. None of them may bring the buttons back, and
    // shown() must agree with the alpha that is drawn.
    for (Mode mode : {Mode::Launched, Mode::Flying, Mode::Crashed}) {
        Enter(mode);
        EXPECT_FLOAT_EQ(Group()->alpha(), 0.0f) << "mode " << static_cast<int>(mode);
        EXPECT_FALSE(visibility->shown());
    }

    Enter(Mode::Attached);
    EXPECT_FLOAT_EQ(Group()->alpha(), 1.0f);
    // Raycasts were switched off by the grab, so coming to rest has to restore them too; otherwise
    // the buttons would be visible but dead to taps.
    EXPECT_TRUE(Group()->blocksRaycasts());
}

TEST_F(FloatingButtonsTest, TheSharedGroupDimsARevealedButton) {
    // A button its navigation has revealed is drawn only while the shared group is up.
    Engine::GameObject* offer = Child(canvas, "IncomeOfferButton");
    ASSERT_NE(offer, nullptr);
    // The button's own alpha is set to 1 by hand, as its navigation would do, so any dimming seen
    // below can only come from the shared group.
    offer->GetComponent<Engine::UI::CanvasGroup>()->SetAlpha(1.0f);
    Enter(Mode::Attached);
    // GroupAlpha takes in the groups above the button as well as its own: with both at 1 the
    // result is 1, and in flight the shared 0 brings it to 0 while the button's own stays at 1.
    EXPECT_FLOAT_EQ(Engine::UI::CanvasGroup::GroupAlpha(offer), 1.0f);
    Enter(Mode::Flying);
    EXPECT_FLOAT_EQ(Engine::UI::CanvasGroup::GroupAlpha(offer), 0.0f);
}

TEST_F(FloatingButtonsTest, EachButtonIsABadgeWithItsPictureAndLabel) {
    // The names are stems: the picture, label and strip are found by adding Icon, Text and Strip,
    // so renaming a part in the builder breaks this lookup. The labels are those of a newly built
    // canvas, such as 0% for the piggy bank.
    const std::vector<std::pair<std::string, std::string>> buttons = {
        {"IncomeOfferButton", "Offer!"},
        {"PiggyBankButton", "0%"},
    };
    for (const auto& [name, label] : buttons) {
        Engine::GameObject* icon = Child(canvas, name + "Icon");
        ASSERT_NE(icon, nullptr) << name;
        const auto* image = icon->GetComponent<Engine::UI::Image>();
        ASSERT_NE(image, nullptr) << name;
        EXPECT_NE(image->sprite(), nullptr) << name << " has no picture";
        Engine::GameObject* text = Child(canvas, name + "Text");
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(text->GetComponent<Engine::UI::Text>()->text(), label);
        // The label fits the badge's strip.
        const auto* strip = Child(canvas, name + "Strip")->GetComponent<Engine::UI::RectTransform>();
        // This compares the widths of the two rectangles, not of the drawn letters, so a longer
        // text in the same rectangle would still pass.
        EXPECT_LE(text->GetComponent<Engine::UI::RectTransform>()->size().x, strip->size().x) << name;
    }
}
