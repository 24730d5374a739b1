/*
 * Forwards each building call to the SequenceCore behind the handle and returns the handle, so
 * calls chain. Every call locks the core afresh, and does nothing once it is dead. A refusal by
 * the core shows up only as its warning, because the bool results of Append, Join, Insert and
 * Prepend are dropped here.
 */
#include "engine/Tweening/Sequence.h"

namespace Engine::Tweening {

// The static cast relies on Sequence's constructors taking nothing but a SequenceCore; a null core
// stays null through it.
std::shared_ptr<SequenceCore> Sequence::sequence() const {
    return std::static_pointer_cast<SequenceCore>(core());
}

Sequence& Sequence::Append(const Tween& tween) {
    // tween.core() is null for a dead tween, which Adopt then refuses.
    if (auto s = sequence()) s->Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto s = sequence()) s->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (auto s = sequence()) s->Insert(seconds, tween.core());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto s = sequence()) s->Prepend(tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = sequence()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto s = sequence()) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (auto s = sequence()) s->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, TweenCallback callback) {
    if (auto s = sequence()) s->InsertCallback(seconds, std::move(callback));
    return *this;
}

Sequence& Sequence::JoinCallback(TweenCallback callback) {
    if (auto s = sequence()) s->JoinCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::PrependCallback(TweenCallback callback) {
    if (auto s = sequence()) s->PrependCallback(std::move(callback));
    return *this;
}

}  // namespace Engine::Tweening
