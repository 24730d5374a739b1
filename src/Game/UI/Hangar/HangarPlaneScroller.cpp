/*
 * Builds a row of points, one for each unlocked plane and an empty one at the end, and brings the
 * scroll view to rest on one of them. Update watches the scroll speed and starts a snap once the
 * view is slow and free; a snap or ScrollToPlane tweens the normalised scroll position and raises
 * OnStopDrag, which HangarController turns into captions. A press on replay acts on the point
 * nearest the viewport's left edge. currentTween is shared by both movements, so each kills the
 * earlier one before it starts.
 */
#include "Game/UI/Hangar/HangarPlaneScroller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/UI/Hangar/HangarReplayLevelButton.h"
#include "Game/UI/Hangar/PlaneScrollerPoint.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Game/Utils/Others/ScrollViewListener.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"

namespace Game::UI::Hangar {

using Engine::Tweening::Tweens;

void HangarPlaneScroller::ResetStaticEvents() {
    // Both events are static, so this drops the listeners of every scroller at once.
    onUpdate.Clear();
    OnStopDrag.Clear();
}

void HangarPlaneScroller::Inject(Engine::Resolver& resolver) {
    transitionsManager = resolver.Resolve<Managers::Transitions::ITransitionsManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    universesManager = resolver.Resolve<Managers::Universes::IUniversesManager>();
}

void HangarPlaneScroller::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
}

void HangarPlaneScroller::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void HangarPlaneScroller::SubscribeToEvents() {
    // Keeps a second call from adding the same callbacks twice.
    if (_subscribed) return;
    _subscribed = true;
    _subscriptions.push_back(Utils::Others::ScrollViewListener::onBeginDrag.Subscribe(
        [this](Utils::Others::ScrollViewListener* listener, Engine::UI::PointerEventData&) {
            // The drag event is shared by all scroll view listeners, hence the check for this
            // scroller's own. Without the kill, the running tween would keep writing the scroll
            // position against the finger.
            if (listener == scrollRectListener.get()) currentTween.Kill();
        }));
    _subscriptions.push_back(HangarReplayLevelButton::onPressed.Subscribe([this] { OnPressedReplay(); }));
}

void HangarPlaneScroller::UnsubscribeFromEvents() {
    _subscribed = false;
    _subscriptions.clear();
}

float HangarPlaneScroller::Spacing() const {
    // Falls back to the viewport's width, the same value Start gives the layout group. With
    // neither it is 0, which TargetPosition turns into position 0.
    if (const auto* group = contentLayoutGroup.get()) return group->spacing();
    const auto* view = viewport.get();
    return view != nullptr ? view->rect().width : 0.0f;
}

void HangarPlaneScroller::Start() {
    // One viewport width between neighbours; set before the points are made, since the layout and
    // the snap targets both depend on it.
    if (auto* group = contentLayoutGroup.get(); group != nullptr && viewport.get() != nullptr)
        group->SetSpacing(viewport->rect().width);
    Engine::Transform* parent = pointsParent.get() ? pointsParent.get() : transform();
    std::vector<std::string> planes;
    if (universesManager != nullptr) planes = universesManager->GetUnlockedHangarPlaneTemplatesList();
    // Its empty name means no template, so captions and replay ignore this point, but it still
    // counts in the list's size, which TargetPosition allows for.
    planes.emplace_back();  // the trailing point
    for (const std::string& plane : planes) {
        Engine::GameObject* go = pointTemplate ? Engine::Templates::Instantiate(pointTemplate.name(), parent)
                                               : Engine::GameObject::Create("PlaneScrollerPoint", parent);
        if (go == nullptr) continue;
        // A template may already carry the component; a bare object gets it here.
        auto* point = go->GetComponent<PlaneScrollerPoint>();
        if (point == nullptr) point = go->AddComponent<PlaneScrollerPoint>();
        point->Setup(plane);
        planeScrollerPointsList.emplace_back(point);
    }
    if (auto* group = contentLayoutGroup.get(); group != nullptr && group->isActiveAndEnabled())
        StartRoutine(Utils::Others::Extensions::UpdateRoutine(group));
    // Rebuilt at once so that the new points are in place before ClosestPoint measures them.
    if (auto* rect = content.get()) Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Compares each point's world x with the viewport's left edge and keeps the smallest distance; on
// a tie the earlier point wins. With the edge at 0 and points at -300 and 700, the first is taken.
// The index is written only when a point is found, so callers must check the result for null
// before relying on it.
PlaneScrollerPoint* HangarPlaneScroller::ClosestPoint(int* index) const {
    const auto* view = viewport.get();
    if (view == nullptr) return nullptr;
    const float left = view->GetWorldCorners()[0].x;
    PlaneScrollerPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < planeScrollerPointsList.size(); ++i) {
        PlaneScrollerPoint* point = planeScrollerPointsList[i].get();
        if (point == nullptr) continue;
        const float distance = std::fabs(point->transform()->position().x - left);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
            if (index != nullptr) *index = static_cast<int>(i);
        }
    }
    return best;
}

float HangarPlaneScroller::TargetPosition(float spacing, int k, int count) {
    // The scroll range covers count - 2 gaps, because the trailing point has no stop of its own.
    // With 4 points and spacing 1000 the span is 2000: k = 1 gives 0.5, k = 2 gives 1, and k = 3
    // gives 1.5, clamped to 1. With 2 points the span is 0, and the early return avoids dividing
    // by it.
    const float span = spacing * static_cast<float>(count - 2);
    if (span == 0.0f) return 0.0f;
    return std::clamp(spacing * static_cast<float>(k) / span, 0.0f, 1.0f);
}

void HangarPlaneScroller::Update() {
    Engine::UI::ScrollRect* scroll = scrollRect.get();
    if (scroll == nullptr) return;
    const auto* listener = scrollRectListener.get();
    // A playing tween blocks a new snap, so ScrollToPlane is not cut short. Once no tween plays
    // and the view is still slow, the snap starts again, so OnStopDrag can come repeatedly for the
    // same point and its listeners must bear that.
    const bool dragging = listener != nullptr && listener->isDragging;
    // Signed: any movement towards the later planes counts as slow.
    if (!dragging && scroll->velocity().x < SnapVelocity && (!currentTween || !currentTween.IsPlaying()))
        StartSnap();
    onUpdate.Invoke(scroll->horizontalNormalizedPosition());
}

void HangarPlaneScroller::StartSnap() {
    // Not checked for null here: Update has done so before the call.
    Engine::UI::ScrollRect* scroll = scrollRect.get();
    // Ends the leftover inertia, which would otherwise move the content against the tween.
    scroll->StopMovement();
    currentTween.Kill();
    int k = 0;
    PlaneScrollerPoint* closest = ClosestPoint(&k);
    if (closest == nullptr) return;
    const float target = TargetPosition(Spacing(), k, static_cast<int>(planeScrollerPointsList.size()));
    // The tween can outlive the scroll view, so its callbacks hold a reference and test it on each
    // step instead of keeping the raw pointer.
    Engine::Ref<Engine::UI::ScrollRect> ref(scroll);
    currentTween = Tweens::To(
                       [ref] {
                           auto* s = ref.get();
                           return s != nullptr ? s->horizontalNormalizedPosition() : 0.0f;
                       },
                       [ref](float v) {
                           if (auto* s = ref.get()) s->SetHorizontalNormalizedPosition(v);
                       },
                       target, SnapSeconds)
                       .SetTarget(scroll);
    OnStopDrag.Invoke(closest);
}

void HangarPlaneScroller::ScrollToPlane(int moveIndex) {
    Engine::UI::ScrollRect* scroll = scrollRect.get();
    int k = 0;
    if (scroll == nullptr || ClosestPoint(&k) == nullptr) return;
    const int count = static_cast<int>(planeScrollerPointsList.size());
    // The step counts from the point now in front: with 4 points, k = 2 and moveIndex 5 gives 3,
    // the last. A point was found above, so count is at least 1 and the clamp's bounds are valid.
    k = std::clamp(k + moveIndex, 0, count - 1);
    currentTween.Kill();
    Engine::Ref<Engine::UI::ScrollRect> ref(scroll);
    currentTween = Tweens::To(
                       [ref] {
                           auto* s = ref.get();
                           return s != nullptr ? s->horizontalNormalizedPosition() : 0.0f;
                       },
                       [ref](float v) {
                           if (auto* s = ref.get()) s->SetHorizontalNormalizedPosition(v);
                       },
                       TargetPosition(Spacing(), k, count), ScrollToPlaneSeconds)
                       .SetTarget(scroll);
    // Raised as the movement starts, so the captions change before the plane arrives.
    OnStopDrag.Invoke(planeScrollerPointsList[static_cast<size_t>(k)].get());
}

void HangarPlaneScroller::OnPressedReplay() {
    PlaneScrollerPoint* closest = ClosestPoint();
    // _replaying ignores further presses while the transition of an earlier one still runs.
    if (closest == nullptr || !closest->HasTemplate() || universesManager == nullptr || _replaying) return;
    auto level = universesManager->GetLevelDataWithHangarPlaneTemplate(closest->hangarPlane);
    if (!level) return;
    const int index = universesManager->GetLevelDataTemplateLevelIndex(level.get());
    const int counter = persistentDataManager != nullptr ? persistentDataManager->CurrentLevelCounter() : 0;
    if (index >= 0 && index < counter) {
        _replaying = true;
        StartRoutine(ReplayRoutine());
        return;
    }
    // The level the player is on: played normally, not as a replay.
    if (persistentDataManager != nullptr) persistentDataManager->SetReplayingLevelFromHangar(false);
    if (scenesManager != nullptr) scenesManager->GoToCurrentLevelCounterLevel();
}

// Plays the transition out and then opens the level of the plane in front. Each way out of the
// routine resets _replaying, or the button would stay dead.
Engine::Routine HangarPlaneScroller::ReplayRoutine() {
    PlaneScrollerPoint* closest = ClosestPoint();
    if (closest == nullptr || !closest->HasTemplate()) {
        _replaying = false;
        co_return;
    }
    if (transitionsManager != nullptr) co_await transitionsManager->PlayTransitionOutRoutine(0.5f);
    // Looked up again because the view may have moved, or the points gone, during the wait; the
    // earlier pointer must not be used after it.
    closest = ClosestPoint();
    auto level = closest != nullptr && closest->HasTemplate() && universesManager != nullptr
                     ? universesManager->GetLevelDataWithHangarPlaneTemplate(closest->hangarPlane)
                     : nullptr;
    _replaying = false;
    if (!level) co_return;
    // Set before the level is opened, so that whatever reads the flag during the switch already
    // sees a replay.
    if (persistentDataManager != nullptr) persistentDataManager->SetReplayingLevelFromHangar(true);
    Engine::Debug::Log("[Hangar] replaying \"" + level->levelName + "\"");
    if (scenesManager != nullptr) scenesManager->GoToLevel(level);
}

}  // namespace Game::UI::Hangar
