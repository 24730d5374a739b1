#pragma once
// A handle on a sequence: tweens and callbacks placed on one timeline that plays, loops and dies
// as one tween. Build it right after creating it (before its first update); the tweens added to
// it stop being driven on their own and can no longer be controlled through their handles.
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::ScaleX(t, 1.0f, 0.1f)).Append(Tweens::ScaleY(t, 1.0f, 0.4f)).SetUpdate(true);

#include "engine/Tweening/SequenceCore.h"
#include "engine/Tweening/Tween.h"

namespace Engine::Tweening {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceCore>& core) : Tween(core) {}

    /// At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    /// At the start of the last tween or callback added.
    Sequence& Join(const Tween& tween);
    /// At `seconds` from the sequence's start.
    Sequence& Insert(float seconds, const Tween& tween);
    /// At the start, pushing everything else later.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float seconds, TweenCallback callback);
    Sequence& JoinCallback(TweenCallback callback);
    Sequence& PrependCallback(TweenCallback callback);

    // The chainable settings of Tween, returning the sequence.
    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetEase(EaseFunction ease) { return Self(Tween::SetEase(std::move(ease))); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(loops, type));
    }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetUpdate(bool unscaledTime) { return Self(Tween::SetUpdate(unscaledTime)); }
    Sequence& SetAutoKill(bool autoKill = true) { return Self(Tween::SetAutoKill(autoKill)); }
    Sequence& SetId(std::string id) { return Self(Tween::SetId(std::move(id))); }
    Sequence& SetTarget(const void* target) { return Self(Tween::SetTarget(target)); }
    Sequence& SetLink(AliveCheck alive) { return Self(Tween::SetLink(std::move(alive))); }
    Sequence& SetLink(const Object* owner) { return Self(Tween::SetLink(owner)); }
    Sequence& SetSpeed(float timeScale) { return Self(Tween::SetSpeed(timeScale)); }
    Sequence& OnStart(TweenCallback c) { return Self(Tween::OnStart(std::move(c))); }
    Sequence& OnUpdate(TweenCallback c) { return Self(Tween::OnUpdate(std::move(c))); }
    Sequence& OnStepComplete(TweenCallback c) { return Self(Tween::OnStepComplete(std::move(c))); }
    Sequence& OnComplete(TweenCallback c) { return Self(Tween::OnComplete(std::move(c))); }
    Sequence& OnKill(TweenCallback c) { return Self(Tween::OnKill(std::move(c))); }

private:
    Sequence& Self(Tween&) { return *this; }
    std::shared_ptr<SequenceCore> sequence() const;
};

}  // namespace Engine::Tweening
