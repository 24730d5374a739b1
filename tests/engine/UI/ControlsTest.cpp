/*
 * Runs toggles, sliders, buttons and scroll views through simulated pointer input and checks the
 * values, events and rectangles that result. Tests build a small hierarchy with the helpers
 * inherited from UIFixture, wire the parts to the control, then press, move and release at canvas
 * points converted by ToScreen. Tick lets frames pass where a result takes time, such as a fade, a
 * spring or coasting. The drag tests depend on the order press, move, move, release, because the
 * first move only begins the drag.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"

namespace UITest {
namespace {

class ControlsTest : public UIFixture {};

TEST_F(ControlsTest, TogglesInAGroupSwitchEachOtherOff) {
    RectTransform* holder = Box("Group", {}, {600, 200});
    auto* group = Add<ToggleGroup>(holder);
    Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        // The centres fall at x = -200, 0 and 200 with boxes 100 wide, so a click at 200 hits only
        // the third toggle.
        RectTransform* rt =
            Box("Toggle" + std::to_string(i), {static_cast<float>(i * 200 - 200), 0}, {100, 100}, holder);
        Add<Image>(rt);
        toggles[i] = Add<Toggle>(rt);
        Image* check = Add<Image>(Box("Check", {}, {50, 50}, rt));
        toggles[i]->SetGraphic(check);
        toggles[i]->SetGroup(group);
    }
    // Switched on before subscribing, so seen records just the change caused by the click on
    // another toggle.
    toggles[0]->SetIsOn(true);
    std::vector<bool> seen;
    Subscription sub = toggles[0]->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    Click(ToScreen({200, 0}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(seen, std::vector<bool>{false});
    // Clicking the toggle that is already on would leave none on, which the group refuses until
    // allowSwitchOff is set.
    Click(ToScreen({200, 0}));
    EXPECT_TRUE(toggles[2]->isOn()) << "the group keeps one on";
    group->allowSwitchOff = true;
    Click(ToScreen({200, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
    // The check mark's tint fades over several frames, so alpha is read only after some have
    // passed.
    Tick(10);
    EXPECT_NEAR(toggles[2]->graphic()->tintColor().a, 0.0f, 1e-4f) << "the check mark fades out";
}

TEST_F(ControlsTest, SlidersFollowThePointerAndMoveTheirFill) {
    RectTransform* slider = Box("Slider", {}, {400, 40});
    Add<Image>(slider);
    RectTransform* fillArea = Rect("FillArea", slider, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // The fill starts with both x anchors at 0, thus no width; the slider widens it by moving
    // anchorMax.x. The handle below keeps a width of 20 and is moved by its anchors.
    RectTransform* fill = Rect("Fill", fillArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform* handleArea = Rect("HandleArea", slider, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform* handle = Rect("Handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {20, 0});
    auto* s = Add<Slider>(slider);
    s->SetFillRect(fill);
    s->SetHandleRect(handle);
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    float last = -1;
    Subscription sub = s->onValueChanged.Subscribe([&](float v) { last = v; });
    // The slider spans -200 to 200, so -100 is (200 - 100) / 400 = 0.25 of a range of 10.
    Down(ToScreen({-100, 0}));          // a quarter of the way
    EXPECT_FLOAT_EQ(s->value(), 2.0f);  // 2.5 rounds half to even
    MoveTo(ToScreen({100, 0}));
    Up();
    EXPECT_FLOAT_EQ(s->value(), 8.0f);  // 7.5 -> 8
    EXPECT_FLOAT_EQ(last, 8.0f);
    // Anchors follow the rounded value, 8 / 10, not the pointer's 0.75.
    EXPECT_NEAR(fill->anchorMax().x, 0.8f, 1e-5f);
    EXPECT_NEAR(handle->anchorMin().x, 0.8f, 1e-5f);
    // The value changes but no event is raised, so last keeps the 8 from the drag.
    s->SetValueWithoutNotify(0);
    EXPECT_FLOAT_EQ(last, 8.0f);
}

TEST_F(ControlsTest, ACopyOfAControlDrivesItsOwnParts) {
    // A screen opened from a template is a copy: its slider, scroll view, toggle and button tint
    // must move the copy's fill, content and check mark, not the hidden template's.
    RectTransform* screen = Box("Screen", {}, {800, 800});
    RectTransform* sliderRect = Box("Slider", {0, 300}, {400, 40}, screen);
    RectTransform* fill = Rect("Fill", sliderRect, {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform* handle = Rect("Handle", sliderRect, {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {20, 0});
    auto* slider = Add<Slider>(sliderRect);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    RectTransform* view = Box("Scroll", {0, -100}, {400, 400}, screen);
    RectTransform* content = Rect("Content", view, {0, 1}, {1, 1}, {0.5f, 1.0f}, {}, {0, 1200});
    auto* scroll = Add<ScrollRect>(view);
    scroll->SetContent(content);
    // The group sits on the screen's root object, so the toggle's reference points upward in the
    // hierarchy and must still be redirected in the copy.
    auto* group = Add<ToggleGroup>(screen);
    RectTransform* toggleRect = Box("Toggle", {300, 300}, {80, 80}, screen);
    auto* toggle = Add<Toggle>(toggleRect);
    Image* check = Add<Image>(Box("Check", {}, {40, 40}, toggleRect));
    toggle->SetGraphic(check);
    toggle->SetGroup(group);
    RectTransform* buttonRect = Box("Button", {-300, 300}, {80, 80}, screen);
    auto* button = Add<Button>(buttonRect);
    Image* face = Add<Image>(Box("Face", {}, {60, 60}, buttonRect));
    button->SetTargetGraphic(face);
    // Made inactive before copying, like a hidden template; the copy is then switched on by
    // itself.
    screen->gameObject()->SetActive(false);

    GameObject* copy = Object::Instantiate(screen->gameObject(), root, false);
    copy->SetActive(true);
    // Tests that a component lies in the copied hierarchy. The copied group sits on the copy's
    // root, so IsChildOf has to count a transform as its own child for that check to pass. Null
    // yields false.
    auto inCopy = [copy](const Component* c) {
        return c != nullptr && c->transform()->IsChildOf(copy->transform());
    };
    auto* copiedSlider = copy->GetComponentInChildren<Slider>();
    ASSERT_NE(copiedSlider, nullptr);
    EXPECT_TRUE(inCopy(copiedSlider->fillRect()) && inCopy(copiedSlider->handleRect()));
    // Only the copy is changed: its fill must reach 1 while the template's fill stays at 0, which
    // a reference shared between the two would break.
    copiedSlider->SetValue(1.0f);
    EXPECT_NEAR(copiedSlider->fillRect()->anchorMax().x, 1.0f, 1e-5f) << "the copy's fill follows";
    EXPECT_NEAR(fill->anchorMax().x, 0.0f, 1e-5f) << "the template's stays";
    auto* copiedScroll = copy->GetComponentInChildren<ScrollRect>();
    ASSERT_NE(copiedScroll, nullptr);
    EXPECT_TRUE(inCopy(copiedScroll->content()));
    auto* copiedToggle = copy->GetComponentInChildren<Toggle>();
    ASSERT_NE(copiedToggle, nullptr);
    EXPECT_TRUE(inCopy(copiedToggle->graphic()) && inCopy(copiedToggle->group()));
    auto* copiedButton = copy->GetComponentInChildren<Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_TRUE(inCopy(copiedButton->targetGraphic()));
    // The name shows that the reference leads to the counterpart of the original face, not to some
    // other graphic in the copy.
    EXPECT_EQ(copiedButton->targetGraphic()->name(), "Face");
}

class ScrollTest : public UIFixture {
protected:
    void SetUp() override {
        // The base set-up must come first, since the boxes below are built in the scene it
        // prepares.
        UIFixture::SetUp();
        view = Box("Scroll", {}, {400, 400});
        Add<Image>(view);
        Add<RectMask2D>(view);
        // The content hangs from the top edge of the view, with its pivot at its own top. It is
        // 1200 high in a view of 400, which leaves 800 units to scroll; offset 0 is the top and
        // 800 the bottom.
        content = Rect("Content", view, {0, 1}, {1, 1}, {0.5f, 1.0f}, {}, {0, 1200});
        scroll = Add<ScrollRect>(view);
        scroll->SetContent(content);
        scroll->horizontal = false;
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, DraggingMovesTheContentAndNormalisedPositionFollows) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "at the top";
    // Without inertia the content stays where the pointer releases it, so the exact offset can be
    // checked.
    scroll->inertia = false;
    Down(ToScreen({0, 0}));
    MoveTo(ToScreen({0, 50}));
    MoveTo(ToScreen({0, 200}));
    Up();
    // The drag begins past the threshold, at 50; the content follows the pointer from there.
    EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3f);
    // 150 of the 800 scrollable units gives 1 - 0.1875 = 0.8125; the position counts down from 1
    // at the top to 0 at the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 150.0f / 800.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
}

TEST_F(ScrollTest, ElasticContentSpringsBackAndInertiaCoasts) {
    Down(ToScreen({0, 0}));
    MoveTo(ToScreen({0, -20}));
    // The drag began at -20, so the pointer has pulled 200 units; resistance must keep the content
    // short of that.
    MoveTo(ToScreen({0, -220}));
    EXPECT_LT(content->anchoredPosition().y, 0.0f) << "pulled past the top edge";
    EXPECT_GT(content->anchoredPosition().y, -200.0f) << "with rubber resistance";
    Up();
    // The spring needs frames to act, and the result is compared with a loose half-unit margin as
    // it only approaches 0.
    Tick(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);

    // A quick flick keeps moving after release, even with the game paused.
    Time::SetTimeScale(0.0f);
    Down(ToScreen({0, 0}));
    // Moves to 40, 60, 80, 100 and 120 give the content an upward speed before the release.
    for (int i = 1; i <= 5; ++i) MoveTo(ToScreen({0, 20.0f + 20.0f * static_cast<float>(i)}));
    Up();
    const float released = content->anchoredPosition().y;
    Tick(10);
    EXPECT_GT(content->anchoredPosition().y, released + 1.0f);
    // Long enough for coasting to die out; whatever the speed, the content must settle no lower
    // than its bottom limit of 800.
    Tick(600);
    EXPECT_LE(content->anchoredPosition().y, 800.0f + 0.5f);
}

}  // namespace
}  // namespace UITest
