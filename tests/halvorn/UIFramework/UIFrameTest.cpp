/*
 * Drives a whole UIFrame through its public calls and checks the places that record a screen's
 * state: its own flags, the layer's list of opened screens, the background blocker, the raycaster,
 * the hooks in the journal and the frame's events. Screens without a transition open and close
 * within the call, so many tests need no tick. InterruptedTest gives PopupA transitions and
 * reverses direction midway, where these records could drift apart. There the latest request must
 * win, and input must work again at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Corvane/UI/Navbar/SlideScreenTransition.h"
#include "Corvane/UI/TransitionWithAnimator.h"
#include "FrameFixture.h"
#include "engine/Rendering/Camera.h"

namespace FrameTest {
namespace {

class UIFrameTest : public FrameFixture {};

TEST_F(UIFrameTest, ScreensOpenAndCloseByTypeOnTheirLayers) {
    BuildFrame();
    ASSERT_TRUE(frame->IsInitialized());
    std::vector<std::string> events;
    Subscription opened = frame->OnScreenOpened.Subscribe(
        [&](std::type_index t) { events.push_back("opened " + UIScreenBase::TypeName(t)); });
    Subscription closed = frame->OnScreenClosed.Subscribe(
        [&](std::type_index t) { events.push_back("closed " + UIScreenBase::TypeName(t)); });

    EXPECT_TRUE(frame->Open<PanelA>());
    auto* panel = frame->GetScreen<PanelA>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->parent()->name(), "Panels");
    EXPECT_TRUE(frame->IsVisible<PanelA>());
    EXPECT_TRUE(frame->IsShown<PanelA>());
    EXPECT_EQ(frame->GetLayer<PanelA>(), frame->GetLayer("Panels"));
    frame->Close<PanelA>();
    EXPECT_FALSE(frame->IsVisible<PanelA>());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // The frame creates its screens in layer order before any is opened. PanelB is missing because
    // it is made on demand. Without a transition, both hooks of an opening or closing run before
    // the call returns.
    EXPECT_EQ(journal,
              (std::vector<std::string>{
                  "PanelA(Clone):OnCreated", "PopupA(Clone):OnCreated", "PopupB(Clone):OnCreated",
                  "PopupFull(Clone):OnCreated", "SystemA(Clone):OnCreated", "PanelA(Clone):OnOpening",
                  "PanelA(Clone):OnOpened", "PanelA(Clone):OnClosing", "PanelA(Clone):OnClosed"}));
    EXPECT_EQ(events, (std::vector<std::string>{"opened FrameTest::PanelA", "closed FrameTest::PanelA"}));
    // The first of these opens adds the third event and the second adds none.
    frame->Open<PanelA>();
    frame->Open<PanelA>();
    EXPECT_EQ(events.size(), 3u) << "opening a visible screen again raises no event";
}

TEST_F(UIFrameTest, OnDemandScreensAreCreatedOnFirstOpenAndDestroyedOnClose) {
    BuildFrame();
    int created = 0;
    Subscription sub = frame->OnScreenCreated.Subscribe([&](UIScreenBase*) { ++created; });
    EXPECT_EQ(frame->GetScreen<PanelB>(), nullptr);
    frame->Open<PanelB>();
    EXPECT_EQ(created, 1);
    // A Ref tests false once its object is destroyed, where a raw pointer would dangle and could
    // not be asked.
    Ref<PanelB> first = frame->GetScreen<PanelB>();
    frame->Close<PanelB>();
    // The screen's object is gone only after a frame has passed, so code may not expect it to
    // vanish inside Close.
    Tick();
    EXPECT_FALSE(first) << "destroyed after its closing";
    EXPECT_EQ(frame->GetScreen<PanelB>(), nullptr);
    frame->Open<PanelB>();
    EXPECT_EQ(created, 2);
}

TEST_F(UIFrameTest, UnregisteredTypesAndWrongPropertiesAreReported) {
    BuildFrame();
    LogCapture log;
    int opened = 0;
    Subscription sub = frame->OnScreenOpened.Subscribe([&](std::type_index) { ++opened; });
    EXPECT_FALSE(frame->Open<Unregistered>());
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Unregistered"));
    // Closing a type the frame does not know must simply return.
    frame->Close(typeid(Unregistered));
    EXPECT_EQ(frame->GetLayer("NoSuchLayer"), nullptr);

    log.Clear();
    // A mismatch stops the opening: the error names both types and the screen stays hidden.
    frame->Open<PopupA>(std::make_shared<OtherProps>());
    EXPECT_TRUE(log.Contains(
        LogType::Error,
        "Properties passed have wrong type! (FrameTest::OtherProps instead of FrameTest::CountProps)"));
    EXPECT_FALSE(frame->IsVisible<PopupA>());
    auto props = std::make_shared<CountProps>();
    props->count = 3;
    // Closed before each open, so that the next one is a real opening and not a repeat on a
    // visible screen.
    frame->Close<PopupA>(true);
    frame->Open<PopupA>(props, true);
    frame->Close<PopupA>(true);
    // An empty pointer means "no new properties", so the count of 3 from the earlier opening
    // remains.
    frame->Open<PopupA>({}, true);
    EXPECT_EQ(frame->GetScreen<PopupA>()->Properties->count, 3) << "no properties keeps the last ones";
}

TEST_F(UIFrameTest, APopupBlocksWhatIsBehindIt) {
    BuildFrame();
    frame->Open<PanelA>();
    const Vector2 corner(50, 50);  // outside the popup, inside the panel
    EXPECT_EQ(TopHit(corner), "PanelA(Clone)");
    // The popup covers only the middle, so a hit at the corner must come from the blocker between
    // popup and panel.
    frame->Open<PopupA>();
    UILayer* popups = frame->GetLayer("Popups");
    GameObject* blocker = popups->backgroundBlocker();
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_EQ(TopHit(corner), "BackgroundBlocker");
    EXPECT_EQ(TopHit({540, 960}), "PopupA(Clone)");
    EXPECT_TRUE(frame->IsAnyPopupOpened());

    // Two popups: the blocker sits just under the top one.
    frame->Open<PopupB>();
    // The last child is drawn on top and has index childCount - 1, which is the open popup. With
    // four children the popup is at 3 and the blocker at 2.
    EXPECT_EQ(blocker->transform()->GetSiblingIndex(), popups->transform()->childCount() - 2);
    // The blocker has to move down under PopupA; if it stayed in place it would cover the popup
    // that is now on top.
    frame->Close<PopupB>();
    EXPECT_EQ(popups->OpenedScreens().size(), 1u);
    EXPECT_EQ(blocker->transform()->GetSiblingIndex(), popups->transform()->childCount() - 2);
    frame->Close<PopupA>();
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_EQ(TopHit(corner), "PanelA(Clone)");
    EXPECT_FALSE(frame->IsAnyPopupOpened());
}

TEST_F(UIFrameTest, TheBackKeyClosesTheTopPopupThatAllowsIt) {
    BuildFrame();
    frame->Open<PopupA>();
    PressBack();
    EXPECT_FALSE(frame->IsVisible<PopupA>());

    frame->Open<PopupA>();
    // PopupA would accept the key, but only the top popup is asked, so neither closes.
    frame->Open<PopupB>();  // on top, and it refuses the back key
    PressBack();
    EXPECT_TRUE(frame->IsVisible<PopupB>());
    EXPECT_TRUE(frame->IsVisible<PopupA>()) << "a refusing top screen keeps the key from those below";
    frame->Close<PopupB>();
    frame->Close<PopupA>();

    // SystemA is registered with the same flags as PopupA, so it is the layer type that makes the
    // difference.
    frame->Open<SystemA>();
    PressBack();
    EXPECT_TRUE(frame->IsVisible<SystemA>()) << "system popups are not closed by the back key";
}

TEST_F(UIFrameTest, FullScreenScreensHideWhatIsBelowAndMoveTheCamera) {
    // The tagged camera has to exist before BuildFrame, so that the frame can pick it up as its
    // main camera.
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    camObject->transform()->SetLocalPosition({1, 2, 3});
    BuildFrame();
    EXPECT_EQ(frame->MainCamera(), cam);
    frame->Open<PanelA>();
    auto* panel = frame->GetScreen<PanelA>();
    // A value other than 1 shows that closing restores the saved alpha and does not just set it to
    // full.
    panel->CanvasGroup->SetAlpha(0.8f);
    frame->Open<PopupFull>();
    EXPECT_EQ(panel->CanvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(panel->CanvasGroup->blocksRaycasts());
    // The camera is moved aside by 1000 on x, from 1 to 1001, and y and z are kept.
    EXPECT_EQ(camObject->transform()->localPosition(), Vector3(1001, 2, 3));
    frame->Close<PopupFull>();
    EXPECT_FLOAT_EQ(panel->CanvasGroup->alpha(), 0.8f);
    EXPECT_TRUE(panel->CanvasGroup->blocksRaycasts());
    EXPECT_EQ(camObject->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST_F(UIFrameTest, TheScalerMatchesWidthOnPhonesAndHeightOnTablets) {
    struct Case {
        int w, h;
        float match;
    };
    // A match of 0 follows the width and 1 the height. The long side over the short is 1.78, 1.33
    // and 1.6 here, so the switch lies above 1.6 and not above 1.78.
    for (const Case& c : {Case{1080, 1920, 0.0f}, Case{1536, 2048, 1.0f}, Case{1000, 1600, 1.0f}}) {
        Screen::SetSize(c.w, c.h);
        UISettings s;
        UIFrame* f = s.BuildUIFrame();
        EXPECT_EQ(f->GetComponent<UI::CanvasScaler>()->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
        EXPECT_EQ(f->GetComponent<UI::Canvas>()->sortingOrder(), 10000);
        // Removed at once so that the next size is tested without an earlier frame still in the
        // scene.
        Object::DestroyImmediate(f->gameObject());
    }
}

TEST_F(UIFrameTest, NestedScreensOpenInsideTheTopScreenAndCloseWithIt) {
    BuildFrame();
    frame->Open<PopupA>();
    // The true marks the screen as nested, so its parent becomes the top open popup and not the
    // layer.
    frame->Open<PopupB>(std::make_shared<ScreenProperties>(true));
    auto* nested = frame->GetScreen<PopupB>();
    EXPECT_EQ(nested->transform()->parent(), frame->GetScreen<PopupA>()->transform());
    // Closing the outer popup closes the nested one too and moves it back under its layer, so it
    // doesn't stay a child of a closed screen.
    frame->Close<PopupA>();
    EXPECT_FALSE(nested->IsVisible());
    EXPECT_EQ(nested->transform()->parent()->name(), "Popups");
}

TEST_F(UIFrameTest, DelayedOpeningsFinishAfterRealSeconds) {
    BuildFrame();
    Time::SetTimeScale(0.0f);
    // The screen counts as visible at once but joins the layer's opened list only when the delay
    // has run out. Six frames make 0.6 seconds, past the 0.5, while game time stands still.
    frame->OpenScreenWithDelay<PopupA>(0.5f);
    UILayer* popups = frame->GetLayer("Popups");
    EXPECT_TRUE(frame->IsVisible<PopupA>());
    EXPECT_TRUE(popups->OpenedScreens().empty());
    Tick(6);
    EXPECT_EQ(popups->OpenedScreens().size(), 1u);
    EXPECT_TRUE(popups->backgroundBlocker()->activeSelf());
}

// ---- interrupted transitions ------------------------------------------------------------------

class InterruptedTest : public FrameFixture {
protected:
    // The slides go on the template before BuildFrame because the frame opens clones; added later,
    // they would not be on the screen that runs.
    void WithSlides() {
        MakeTemplates();
        auto* in = popupA->gameObject()->AddComponent<Corvane::UI::Navbar::SlideScreenTransition>();
        in->origin = Corvane::UI::Navbar::SlideScreenTransition::Position::Bottom;
        auto* out = popupA->gameObject()->AddComponent<Corvane::UI::Navbar::SlideScreenTransition>();
        out->origin = Corvane::UI::Navbar::SlideScreenTransition::Position::Bottom;
        out->isOutAnimation = true;
        popupA->AnimIn = in;
        popupA->AnimOut = out;
        BuildFrame();
    }
    // The raycaster belongs in this check: it is off during a transition, and if it stayed off the
    // whole frame would take no input.
    void ExpectClosed() {
        UIScreenBase* s = frame->GetScreen<PopupA>();
        UILayer* popups = frame->GetLayer("Popups");
        EXPECT_FALSE(s->IsVisible());
        EXPECT_FALSE(s->IsShown());
        EXPECT_FALSE(s->gameObject()->activeSelf());
        EXPECT_TRUE(popups->OpenedScreens().empty());
        EXPECT_FALSE(popups->backgroundBlocker()->activeSelf());
        EXPECT_TRUE(RaycasterOn());
    }
    void ExpectOpen() {
        UIScreenBase* s = frame->GetScreen<PopupA>();
        UILayer* popups = frame->GetLayer("Popups");
        EXPECT_TRUE(s->IsVisible());
        EXPECT_TRUE(s->IsShown());
        EXPECT_TRUE(s->gameObject()->activeSelf());
        // Stops the helper here when the list is empty, since the next line reads its first entry.
        // An ASSERT leaves only this function, not the calling test.
        ASSERT_EQ(popups->OpenedScreens().size(), 1u);
        EXPECT_EQ(popups->OpenedScreens()[0], s);
        EXPECT_TRUE(popups->backgroundBlocker()->activeSelf());
        EXPECT_TRUE(RaycasterOn());
        // A slide cut short must not leave the popup partway, so its position has to be back at
        // rest.
        EXPECT_EQ(UI::RectTransform::Cast(s->transform())->anchoredPosition(), Vector2(0, 0));
    }
};

TEST_F(InterruptedTest, AnAnimatedPopupBlocksInputUntilItsTransitionEnds) {
    WithSlides();
    Time::SetTimeScale(0.0f);  // the slides run on real time
    frame->Open<PopupA>();
    EXPECT_FALSE(RaycasterOn());
    EXPECT_FALSE(frame->IsShown<PopupA>());
    // The slide is still running after 0.3 seconds and has ended by 0.6.
    Tick(3);
    EXPECT_FALSE(RaycasterOn());
    Tick(3);
    ExpectOpen();
}

TEST_F(InterruptedTest, ACloseDuringTheOpeningEndsClosed) {
    WithSlides();
    int closedEvents = 0;
    Subscription sub = frame->OnScreenClosed.Subscribe([&](std::type_index) { ++closedEvents; });
    frame->Open<PopupA>();
    Tick(2);
    // Comes 0.2 seconds into the opening. The close takes over, so OnOpened is never called, and
    // the closed event is raised once and not once per transition.
    frame->Close(typeid(PopupA));
    Tick(10);
    ExpectClosed();
    EXPECT_EQ(closedEvents, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "PopupA(Clone):OnOpened"), 0);
}

TEST_F(InterruptedTest, AnOpenDuringTheClosingEndsOpen) {
    WithSlides();
    frame->Open<PopupA>();
    Tick(10);
    frame->Close<PopupA>();
    Tick(2);
    // Open accepts a screen that is still closing, and the pending close must not hide it
    // afterwards.
    EXPECT_TRUE(frame->Open<PopupA>());
    Tick(10);
    ExpectOpen();
    // And the other way round again, several times in a row.
    frame->Close<PopupA>();
    // One frame between calls leaves each transition unfinished, so several runs are cancelled in
    // a row before the last close wins.
    Tick(1);
    frame->Open<PopupA>();
    Tick(1);
    frame->Close<PopupA>();
    Tick(10);
    ExpectClosed();
}

TEST_F(InterruptedTest, AnimatorTransitionsInterruptedByTheOtherDirectionStayConsistent) {
    MakeTemplates();
    auto show = std::make_shared<AnimationClip>("Show");
    // Both clips last 0.5 seconds, so the close after two frames catches the opening at 0.2.
    show->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 0, 0.5f, 1));
    auto hide = std::make_shared<AnimationClip>("Hide");
    hide->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 0.5f, 0));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Show", show);
    controller->AddState("Hide", hide);
    GameObject* go = popupA->gameObject();
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    // Both directions share one Animator and differ by state name, so a close takes the animator
    // away from the running opening.
    auto* in = go->AddComponent<Corvane::UI::TransitionWithAnimator>();
    auto* out = go->AddComponent<Corvane::UI::TransitionWithAnimator>();
    out->StateName = Corvane::UI::TransitionWithAnimatorStateNames::Hide;
    popupA->AnimIn = in;
    popupA->AnimOut = out;
    popupA->Animator = animator;
    BuildFrame();

    frame->Open<PopupA>();
    Tick(2);
    frame->Close<PopupA>();
    Tick(10);
    ExpectClosed();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "PopupA(Clone):OnOpened"), 0)
        << "the cancelled opening never completes";
    // A full opening afterwards shows that the cancelled one left behind no callback or raycaster
    // block.
    frame->Open<PopupA>();
    Tick(10);
    UILayer* popups = frame->GetLayer("Popups");
    EXPECT_TRUE(frame->IsShown<PopupA>());
    EXPECT_EQ(popups->OpenedScreens().size(), 1u);
    EXPECT_TRUE(RaycasterOn());
}

}  // namespace
}  // namespace FrameTest
