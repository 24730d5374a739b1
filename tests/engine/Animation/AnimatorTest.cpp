/*
 * Builds a small controller of three clips and steps it by whole frames or by direct updates,
 * checking the current state, the resulting pose and the events fired. The clips write different
 * values to the same scale, so the pose shows which state, or which blend of two, is active. State
 * requests are queued and take effect at the next update, which is why an update or a tick comes
 * between a request and most checks. The last test plays the same show clip through the Animation
 * component, without a controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationSystem.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/CanvasGroup.h"

using namespace Engine;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Debug::SetConsoleEnabled(false);
        // Show: scale 0 -> 1 over 0.5 s; Hide: alpha 1 -> 0 over 1 s; Idle: scale held at 1.
        show = std::make_shared<AnimationClip>("Show");
        // The empty path binds the curve to the object that carries the animator itself.
        show->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 0, 0.5f, 1));
        hide = std::make_shared<AnimationClip>("Hide");
        hide->SetCurve("", AnimatedProperty::CanvasGroupAlpha, AnimationCurve::Linear(0, 1, 1, 0));
        // Hide holds the scale at 0.5 where Idle holds 1, so a cross-fade between them can be
        // measured.
        hide->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Constant(0, 1, 0.5f));
        idle = std::make_shared<AnimationClip>("Idle");
        idle->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Constant(0, 1, 1));
        idle->wrapMode = WrapMode::Loop;

        controller = std::make_shared<AnimatorController>();
        controller->AddParameter("Open", AnimatorControllerParameterType::Trigger);
        controller->AddParameter("Hidden", AnimatorControllerParameterType::Bool);
        controller->AddParameter("Level", AnimatorControllerParameterType::Int);
        idleState = controller->AddState("Idle", idle);
        showState = controller->AddState("Show", show);
        hideState = controller->AddState("Hide", hide);
        controller->AddTransition(idleState, showState).AddCondition("Open", AnimatorConditionMode::If);
        auto& back = controller->AddTransition(showState, idleState);
        // Exit time counts in clip lengths: 1.0 is one full pass, which is 0.5 s for Show. The
        // transition has no condition and is taken on time alone.
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        // A bool, unlike a trigger, stays set after the transition. If Hide could re-enter itself,
        // it would restart for as long as Hidden is true and its fade would never reach the end.
        controller->AddAnyStateTransition(hideState)
            .AddCondition("Hidden", AnimatorConditionMode::If)
            .canTransitionToSelf = false;

        go = GameObject::Create("Animated");
        group = go->AddComponent<UI::CanvasGroup>();
        animator = go->AddComponent<Animator>();
        animator->SetController(controller);
    }
    void TearDown() override {
        FrameLoop::Reset();
        Debug::SetConsoleEnabled(true);
    }
    static void Tick(int n = 1, double dt = 0.1) {
        for (int i = 0; i < n; ++i) FrameLoop::Tick(dt);
    }
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    std::shared_ptr<AnimationClip> show, hide, idle;
    std::shared_ptr<AnimatorController> controller;
    int idleState = 0, showState = 0, hideState = 0;
    GameObject* go = nullptr;
    UI::CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersBoolsAndExitTimesMoveBetweenNamedStates) {
    Tick();
    EXPECT_TRUE(In("Idle"));
    animator->SetTrigger("Open");
    Tick();
    EXPECT_TRUE(In("Show"));
    EXPECT_FALSE(animator->GetBool("Open")) << "the transition used the trigger up";
    // The tick that took the transition left Show at its start, so two more ticks of 0.1 s give
    // 0.2 / 0.5 = 0.4 of the scale.
    Tick(2);
    EXPECT_NEAR(go->transform()->localScale().x, 0.4f, 1e-4f);
    Tick(3);  // the show clip ends at 0.5 s: back to idle by exit time
    EXPECT_TRUE(In("Idle"));
    animator->SetBool("Hidden", true);
    Tick();
    EXPECT_TRUE(In("Hide"));
    // Two seconds is twice the length of the fade, so alpha reaches 0 only if Hide was not
    // restarted on the way.
    Tick(20);
    EXPECT_TRUE(In("Hide")) << "an any-state transition that may not re-enter its state";
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(In("Base Layer.Hide"));
}

TEST_F(AnimatorTest, CrossFadeOfZeroAndUpdateZeroSwitchAtOnce) {
    Tick();
    animator->CrossFade("Show", 0.0f, 0, 0.0f);
    EXPECT_TRUE(In("Idle")) << "requests wait for the next update";
    // An update of zero length carries out the pending request without moving time, so the clip's
    // first pose can be checked exactly.
    animator->Update(0.0f);
    EXPECT_TRUE(In("Show"));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(go->transform()->localScale().x, 0.0f) << "the pose is applied by Update(0)";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    // 0.25 s of a 0.5 s clip is a normalized time of 0.5.
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    ASSERT_EQ(animator->GetCurrentAnimatorClipInfo(0).size(), 1u);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip->name, "Show");
}

TEST_F(AnimatorTest, CrossFadesBlendTheClips) {
    Tick();
    animator->CrossFadeInFixedTime("Hide", 0.4f, 0);
    // Starts the fade at weight 0: Idle is still the current state and Hide is the next one.
    animator->Update(0.0f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Hide"));
    animator->Update(0.2f);
    // Idle holds scale 1, Hide holds 0.5: half-way through the fade.
    EXPECT_NEAR(go->transform()->localScale().x, 0.75f, 1e-4f);
    // The full 0.4 s have now passed, so Hide becomes the current state and its 0.5 alone sets the
    // scale.
    animator->Update(0.2f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Hide"));
    EXPECT_NEAR(go->transform()->localScale().x, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPausedAndSpeedScales) {
    Tick();
    animator->Play("Show");
    Time::SetTimeScale(0.0f);
    // At time scale 0 the request to play is still carried out, but the state gets no time and
    // stays at its start.
    Tick(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->speed = 0.5f;
    Tick(2);
    // Two ticks give 0.2 s of unscaled time, halved by the speed to 0.1 s, which is 0.2 of the 0.5
    // s clip.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    // The reported length takes the speed into account: 0.5 s at half speed lasts 1 s.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, EventsFireAtTheirTimesOncePerLoop) {
    std::vector<std::string> fired;
    idle->AddEvent({0.25f, "Step", "", 0.0f, 0, {}});
    show->AddEvent({0.5f, "Shown", "", 0.0f, 0, [&] { fired.push_back("callback"); }});
    Subscription sub =
        animator->animationEvent.Subscribe([&](const AnimationEvent& e) { fired.push_back(e.functionName); });
    Tick(3);  // idle loops once a second: 0.1, 0.2, 0.3
    EXPECT_EQ(fired, std::vector<std::string>{"Step"});
    // The running time reaches 1.3 s and passes 1.25 s, the event's place in the second loop.
    Tick(10);  // ... 1.3: once more
    EXPECT_EQ(fired, (std::vector<std::string>{"Step", "Step"}));
    fired.clear();
    animator->Play("Show");
    // The event sits on the very end of Show, where the exit transition is also due, and must not
    // be lost to it. Its own callback runs before the animator's subscribers.
    Tick(6);
    EXPECT_EQ(fired, (std::vector<std::string>{"callback", "Shown"}));
}

TEST_F(AnimatorTest, DisablingRestartsFromTheDefaultStateUnlessKept) {
    Tick();
    animator->Play("Show");
    Tick();
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    // Show has played for far less than its 0.5 s here, so Idle can come only from the restart and
    // not from the exit time.
    Tick();
    EXPECT_TRUE(In("Idle"));
    animator->keepAnimatorStateOnDisable = true;
    animator->Play("Show");
    Tick();
    animator->SetEnabled(false);
    // Ticks while disabled must not advance the kept state; the check below follows without
    // another tick.
    Tick(3);
    animator->SetEnabled(true);
    EXPECT_TRUE(In("Show"));
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreLogged) {
    LogCapture log;
    animator->SetTrigger("Nope");
    animator->Play("Missing");
    EXPECT_TRUE(log.Contains(LogType::Warning, "Nope"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Missing"));
    Tick();
    // Unknown names are reported and dropped, leaving the state machine where it was.
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, ClipAnimationsPlayOnceAndBackwards) {
    GameObject* other = GameObject::Create("Legacy");
    auto* anim = other->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->SetClip(show);
    ASSERT_TRUE(anim->Play());
    // 0.3 s of the 0.5 s clip gives a scale of 0.6.
    Tick(3);
    EXPECT_NEAR(other->transform()->localScale().x, 0.6f, 1e-4f);
    Tick(3);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(other->transform()->localScale().x, 1.0f) << "the last pose is held";

    // Backward play needs both settings: a negative speed, and a time at the clip's end so that
    // there is something left to play.
    for (AnimationState* s : anim->states()) {
        s->time = s->length();
        s->speed = -1.0f;
    }
    anim->Play(Animation::PlayMode::StopAll);
    // From 0.5 s back by 0.2 s is 0.3 s, which again gives 0.6.
    Tick(2);
    EXPECT_NEAR(other->transform()->localScale().x, 0.6f, 1e-4f);
    // The clip runs out at time 0 and holds its first pose.
    Tick(4);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(other->transform()->localScale().x, 0.0f);
}

}  // namespace
