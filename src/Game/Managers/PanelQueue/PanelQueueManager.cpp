/*
 * Shows queued panels one at a time. Enqueue files a request and TryShowNext moves the best one
 * from _pending to _shown; the panel's close callback, or Update when the panel is gone or too
 * slow, frees the queue for the next. _isShowing blocks a second panel, and _showId ties each
 * callback to its own showing.
 */
#include "Game/Managers/PanelQueue/PanelQueueManager.h"

#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"

namespace Game::Managers::PanelQueue {

void PanelQueueManager::Awake() {
    if (_instance != nullptr && _instance != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void PanelQueueManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

int64_t PanelQueueManager::Now() const {
    return utcTicks ? utcTicks() : Engine::Clock::UtcNow().Ticks();
}

void PanelQueueManager::Enqueue(Interfaces::IQueuedPanel* panel) {
    if (panel == nullptr) return;
    PanelRequest request;
    request.Panel = panel;
    request.EnqueueTick = Now();
    if (auto* object = dynamic_cast<Engine::Object*>(panel)) {
        request.object = object;
        request.isObject = true;
    }
    const std::string key = panel->Key();
    for (PanelRequest& pending : _pending) {
        if (!pending.IsPresent() || pending.Panel->Key() != key) continue;
        if (pending.Panel->Priority() >= panel->Priority()) return;
        // The request is replaced in its slot but carries the new tick, so among equal priorities
        // it now ranks as the later one.
        pending = request;
        TryShowNext();
        return;
    }
    _pending.push_back(request);
    TryShowNext();
}

void PanelQueueManager::TryShowNext() {
    if (_isShowing) return;
    int best = -1;
    for (size_t i = 0; i < _pending.size(); ++i) {
        PanelRequest& r = _pending[i];
        if (!r.IsPresent() || !r.Panel->CanShow()) continue;
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const PanelRequest& b = _pending[static_cast<size_t>(best)];
        int p = r.Panel->Priority();
        int bp = b.Panel->Priority();
        if (p > bp || (p == bp && r.EnqueueTick < b.EnqueueTick)) best = static_cast<int>(i);
    }
    if (best < 0) return;
    _shown = _pending[static_cast<size_t>(best)];
    _pending.erase(_pending.begin() + best);
    // All state is set before Show, so a panel that reports its close from within Show is handled
    // properly, and an Enqueue made there only waits.
    _isShowing = true;
    // Copied now, because ReleaseShowing names the panel in its warning when the panel may no
    // longer exist.
    _shownKey = _shown.Panel->Key();
    _shownSince = Engine::Time::realtimeSinceStartupAsDouble();
    const uint64_t showId = ++_showId;
    // The callback may outlive the queue, so it holds a handle and checks it instead of capturing
    // this.
    Engine::Ref<Engine::Object> self(this);
    _shown.Panel->Show([self, showId] {
        if (auto* queue = static_cast<PanelQueueManager*>(self.get())) queue->OnPanelClosed(showId);
    });
}

void PanelQueueManager::OnPanelClosed(uint64_t showId) {
    // A second report, or one after the queue let go, changes nothing.
    if (!_isShowing || showId != _showId) return;
    _isShowing = false;
    _shown = {};
    if (isActiveAndEnabled()) StartRoutine(ShowNextAfterAFrameRoutine());
}

Engine::Routine PanelQueueManager::ShowNextAfterAFrameRoutine() {
    co_await WaitOneFrameRoutine();
    // An Enqueue during the waited frame may already have shown a panel; TryShowNext then returns
    // at once.
    TryShowNext();
}

void PanelQueueManager::ReleaseShowing(const std::string& why) {
    Engine::Debug::LogWarning("[PanelQueueManager] the panel '" + _shownKey + "' " + why +
                              "; the queue moves on without its close");
    // Makes the abandoned callback stale: if showing 4 is released, the number becomes 5 and the
    // next panel gets 6, so a late report for 4 no longer matches.
    ++_showId;
    _isShowing = false;
    _shown = {};
    TryShowNext();
}

void PanelQueueManager::Update() {
    if (!_isShowing) return;
    // isObject is needed because a panel that is not an engine object has an empty handle from the
    // start.
    if (_shown.isObject && !_shown.object) {
        ReleaseShowing("was destroyed while shown");
        return;
    }
    if (Engine::Time::realtimeSinceStartupAsDouble() - _shownSince > showTimeoutSeconds)
        ReleaseShowing("did not report its close within " +
                       std::to_string(static_cast<int>(showTimeoutSeconds)) + " s");
}

}  // namespace Game::Managers::PanelQueue
