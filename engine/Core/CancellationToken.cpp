/*
 * Lets a source and its tokens share one cancel state, whose flag is set once and whose callbacks
 * then run. Linked sources hook into other tokens through that same callback list.
 */
#include "engine/Core/CancellationToken.h"

#include "engine/Core/Debug.h"
#include "engine/Core/Object.h"

namespace Engine {

namespace Detail {

// The flag is set and the list moved out first, so a callback may register another, which runs at
// once, or cancel again, which returns. A throwing callback is logged and the rest still run.
void CancelState::Cancel() {
    if (cancelled) return;
    cancelled = true;
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (auto& fn : pending) {
        try {
            fn();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace Detail

void CancellationToken::Register(std::function<void()> fn) const {
    if (!_state) return;
    if (_state->cancelled) {
        fn();
        return;
    }
    _state->callbacks.push_back(std::move(fn));
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource source;
    // Held weakly, so the parent tokens' callbacks do not keep a discarded linked source's state
    // alive.
    std::weak_ptr<Detail::CancelState> weak = source._state;
    for (const CancellationToken& t : tokens) {
        t.Register([weak] {
            if (auto s = weak.lock()) s->Cancel();
        });
    }
    return source;
}

CancellationToken GetCancellationTokenOnDestroy(const Object* obj) {
    if (obj == nullptr) {
        auto state = std::make_shared<Detail::CancelState>();
        state->cancelled = true;
        return CancellationToken(state);
    }
    return CancellationToken(obj->DestroyCancelState());
}

}  // namespace Engine
