/*
 * Runs each screen transition alone on a 300 by 200 target under a canvas, without a UIFrame.
 * Animate gets the target and a completion callback; the tests count callbacks and read position,
 * scale or alpha between ticks. The main points are when the callback comes, what a second Animate
 * does to a pending run, and what state the target is left in.
 */
#include <gtest/gtest.h>

#include "Corvane/UI/Navbar/CustomSlideScreenTransition.h"
#include "Corvane/UI/Navbar/LegacyAnimationScreenTransition.h"
#include "Corvane/UI/Navbar/ScaleScreenTransition.h"
#include "Corvane/UI/Navbar/SlideScreenTransition.h"
#include "Corvane/UI/SimpleFadeTransition.h"
#include "Corvane/UI/TransitionWithAnimator.h"
#include "FrameFixture.h"

namespace FrameTest {
namespace {

using namespace Corvane::UI;
using namespace Corvane::UI::Navbar;

class TransitionsTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasRect = canvasObject->AddComponent<UI::RectTransform>();
        canvasObject->AddComponent<UI::Canvas>();
        // Brings the canvas up to date at once, since no frame has run yet when a test starts its
        // transition.
        UI::Canvas::UpdateRootCanvases();
        target = GameObject::Create("Target", canvasRect)->AddComponent<UI::RectTransform>();
        target->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 200});
    }
    // Puts the component on the target's own object, where the transitions look for an Animator,
    // Animation or CanvasGroup.
    template <class T>
    T* Add() {
        return target->gameObject()->AddComponent<T>();
    }
    UI::RectTransform* canvasRect = nullptr;
    UI::RectTransform* target = nullptr;
    int done = 0;
};

TEST_F(TransitionsTest, AnimatorTransitionsCompleteAtTheStatesEndAndOnlyTheLatestRun) {
    auto show = std::make_shared<AnimationClip>("Show");
    show->SetLength(0.3f);
    auto instant = std::make_shared<AnimationClip>("Hide");  // no length: already at its end
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Show", show);
    controller->AddState("Hide", instant);
    auto* animator = Add<Animator>();
    animator->SetController(controller);
    auto* t = Add<TransitionWithAnimator>();
    t->StateName = TransitionWithAnimatorStateNames::Hide;
    Tick();
    t->Animate(target, [&] { ++done; });
    EXPECT_EQ(done, 0) << "an empty state lasts one second";
    // Eleven frames make 1.1 seconds, clear of the one-second end, so rounding in the sum of the
    // steps cannot matter.
    Tick(11);
    EXPECT_EQ(done, 1);

    t->StateName = TransitionWithAnimatorStateNames::Show;
    int first = 0, second = 0;
    t->Animate(target, [&] { ++first; });
    Tick();
    // Replaces the run begun one frame earlier. The first callback is dropped, not called early,
    // so a caller must not count on one completion per Animate.
    t->Animate(target, [&] { ++second; });
    Time::SetTimeScale(0.0f);  // runs on real time
    // Half a second of real time outlasts the 0.3 second clip although game time stands still.
    Tick(5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::UnscaledTime);
}

TEST_F(TransitionsTest, AnAnimatorStateAlreadyAtItsEndCompletesInsideAnimate) {
    auto show = std::make_shared<AnimationClip>("Show");
    show->SetLength(0.2f);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Show", show);
    auto* animator = Add<Animator>();
    animator->SetController(controller);
    auto* t = Add<TransitionWithAnimator>();
    Tick(5);  // the default state Show has played to its end
    // A stopped animator cannot move on, so a callback now could only come from mistaking the
    // earlier, finished playback for this run.
    animator->speed = 0.0f;
    t->Animate(target, [&] { ++done; });
    EXPECT_EQ(done, 0) << "the cross-fade restarts the state";
    animator->speed = 1.0f;
    // Three frames make 0.3 seconds, enough for the restarted 0.2 second clip.
    Tick(3);
    EXPECT_EQ(done, 1);
}

TEST_F(TransitionsTest, FadesFinishAPendingRunBeforeStartingAnew) {
    auto* fade = Add<SimpleFadeTransition>();
    fade->fadeDuration = 0.5f;
    fade->Animate(target, [&] { ++done; });
    auto* group = target->GetComponent<UI::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "added when missing";
    EXPECT_EQ(group->alpha(), 0.0f);
    // 0.2 of 0.5 seconds gives an alpha of 0.4.
    Tick(2);
    EXPECT_NEAR(group->alpha(), 0.4f, 1e-4f);
    fade->fadeOut = true;
    int second = 0;
    // Unlike the animator transition, a fade that is interrupted still calls its callback, before
    // the new run sets its own starting alpha.
    fade->Animate(target, [&] { ++second; });
    EXPECT_EQ(done, 1) << "the pending fade completed first";
    EXPECT_EQ(group->alpha(), 1.0f);
    // 0.125 is exact in binary, so four steps add up to exactly 0.5. This pins the frame on which
    // alpha reaches 0 and the later one that brings the callback.
    Tick(4, 0.125);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(second, 0) << "the completion comes the frame after the time has run out";
    Tick(1, 0.125);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(group->alpha(), 1.0f) << "left at 1 for the screen to deactivate";
}

TEST_F(TransitionsTest, SlidesMoveFromTheirSideAndComeBackToRest) {
    auto* slide = Add<SlideScreenTransition>();
    slide->origin = SlideScreenTransition::Position::Right;
    slide->duration = 0.4f;
    Time::SetTimeScale(0.0f);
    // The start lies one target width to the right, at x = 300. After 0.2 of 0.4 seconds it is
    // halfway, at 150. Game time is stopped, so the slide must run on real time.
    slide->Animate(target, [&] { ++done; });
    EXPECT_EQ(target->anchoredPosition(), Vector2(300, 0));
    Tick(2);
    EXPECT_EQ(target->anchoredPosition(), Vector2(150, 0));
    Tick(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(target->anchoredPosition(), Vector2(0, 0));

    slide->origin = SlideScreenTransition::Position::None;
    // Nothing moves, but the callback still waits for the fourth frame, 0.4 seconds in.
    slide->Animate(target, [&] { ++done; });
    Tick(3);
    EXPECT_EQ(done, 1) << "origin None still takes its duration";
    Tick(1);
    EXPECT_EQ(done, 2);
}

TEST_F(TransitionsTest, ScalesWidenThenOpenInHeight) {
    auto* scale = Add<ScaleScreenTransition>();
    scale->doFade = true;
    // Width opens first from 0 while height starts as a 0.02 sliver. By the second frame the width
    // is full and the height is still under half.
    scale->Animate(target, [&] { ++done; });
    EXPECT_EQ(target->localScale(), Vector3(0, 0.02f, 0));
    Tick(1);
    EXPECT_NEAR(target->localScale().x, 0.8f, 1e-4f);
    Tick(1);
    EXPECT_NEAR(target->localScale().x, 1.0f, 1e-4f);
    EXPECT_LT(target->localScale().y, 0.5f);
    Tick(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(target->localScale(), Vector3::one());
    EXPECT_EQ(target->GetComponent<UI::CanvasGroup>()->alpha(), 1.0f) << "the fade ran from 1 to 1";
}

TEST_F(TransitionsTest, CustomSlidesFollowTheSettingsCurvesAndAZeroCurveEndsAtOnce) {
    auto settings = std::make_shared<UISettings>();
    settings->PopupOpenCurve = std::make_shared<ScriptableCurve>();
    // The curve's last key sets the duration: 0.5 seconds, or five frames.
    settings->PopupOpenCurve->Curve = AnimationCurve::Linear(0, 0, 0.5f, 1);
    settings->PopupCloseCurve = std::make_shared<ScriptableCurve>();
    // A single key at time 0 gives a curve of no length, so the close completes inside Animate
    // without a tick.
    settings->PopupCloseCurve->Curve = AnimationCurve({Keyframe(0, 0)});
    target->SetAnchoredPosition({0, 100});
    auto* slide = Add<CustomSlideScreenTransition>();
    slide->container = target;
    slide->uiSettings = settings;
    Tick();
    // The null target shows that the slide moves its container instead. Rest is y = 100 and the
    // height is 200, so the start is 100 - 200 = -100.
    slide->Animate(nullptr, [&] { ++done; });
    EXPECT_EQ(target->anchoredPosition(), Vector2(0, -100)) << "starts one height below rest";
    Tick(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(target->anchoredPosition(), Vector2(0, 100));
    slide->isCloseAnimation = true;
    slide->Animate(nullptr, [&] { ++done; });
    EXPECT_EQ(done, 2);
}

TEST_F(TransitionsTest, ClipTransitionsWithoutAnAnimationComponentLogAndComplete) {
    auto* legacy = Add<LegacyAnimationScreenTransition>();
    LogCapture log;
    // With nothing to play, the callback must still come at once; a screen waiting for it would
    // otherwise never finish opening or closing.
    legacy->Animate(target, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(
        log.Contains(LogType::Error, "[LegacyAnimationScreenTransition] No Animation component in Target"));

    auto clip = std::make_shared<AnimationClip>("Pop");
    clip->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 0, 0.3f, 1));
    // Keeps the component from playing by itself, so that any change in scale comes from the
    // transition.
    Add<Animation>()->playAutomatically = false;
    legacy->clip = clip;
    legacy->playReverse = true;
    // In reverse the clip starts at 0.3 seconds. After 0.2 seconds it stands at 0.1, where the
    // scale is 0.1 / 0.3 = 0.333; two more frames pass its start and leave 0.
    legacy->Animate(target, [&] { ++done; });
    Tick(2);
    EXPECT_NEAR(target->localScale().x, 0.333f, 1e-2f);
    Tick(2);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(target->localScale().x, 0.0f);
}

}  // namespace
}  // namespace FrameTest
