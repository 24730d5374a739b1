/*
 * Gathers rays from the registered shadows, sends them out as one batch and hands each shadow its
 * nearest hit. Shadows enter and leave a static registry, which ScheduleBatch reads to fill the
 * command list and a matching list of ranges. LateUpdate completes the batch and reads the hits
 * through those ranges, so the buffers must stay untouched in between.
 */
#include "Game/OGOptimization/DecalShadowManager.h"

#include <algorithm>

#include "Game/OGOptimization/DecalShadow.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Mathf.h"

namespace Game::OGOptimization {

// Only the layer mask is copied. The hook's callback captures the original's this pointer, and the
// batch and buffers belong to its own running work.
DecalShadowManager::DecalShadowManager(const DecalShadowManager& other)
    : Engine::Clonable<DecalShadowManager, Engine::Behaviour>(other), layers(other.layers) {}

void DecalShadowManager::Register(DecalShadow* shadow) {
    if (shadow == nullptr || std::find(Shadows.begin(), Shadows.end(), shadow) != Shadows.end()) return;
    Shadows.push_back(shadow);
}

void DecalShadowManager::Deregister(DecalShadow* shadow) {
    Shadows.erase(std::remove(Shadows.begin(), Shadows.end(), shadow), Shadows.end());
}

void DecalShadowManager::ResetStatics() {
    Shadows.clear();
    Direction = {0.0f, -1.0f, 0.0f};
    MaxDistance = 80.0f;
}

void DecalShadowManager::OnEnable() {
    _scheduleHook =
        Engine::FrameLoop::AddSystem(Engine::FramePhase::Update, ScheduleOrder, [this] { ScheduleBatch(); });
}

void DecalShadowManager::ScheduleBatch() {
    // A batch still in flight is using these buffers, so they may not be cleared or resized yet.
    if (_raycasts.isScheduled()) return;
    _batch.clear();
    _commands.clear();
    for (DecalShadow* shadow : Shadows) {
        if (shadow == nullptr || !shadow->isActiveAndEnabled() || shadow->localOffsets.empty()) continue;
        // What it follows is put away (a pooled coin): no rays, it stays hidden.
        if (Engine::Transform* t = shadow->trackTransform.get();
            t != nullptr && !t->gameObject()->activeInHierarchy())
            continue;
        Engine::Vector3 base = shadow->GetBaseWorldPos();
        // The range is noted before its rays are added: shadows with one and three offsets get
        // start 0, count 1 and start 1, count 3.
        _batch.push_back(
            {shadow, static_cast<int>(_commands.size()), static_cast<int>(shadow->localOffsets.size())});
        for (const Engine::Vector3& offset : shadow->localOffsets)
            _commands.push_back({base + offset, Direction, MaxDistance, layers});
    }
    _scheduledCount = static_cast<int>(_commands.size());
    if (_batch.empty()) return;
    if (_hits.size() < _commands.size()) _hits.resize(_commands.size());
    _raycasts.Schedule(_commands, std::span<Engine::RaycastHit>(_hits.data(), _commands.size()));
}

void DecalShadowManager::LateUpdate() {
    if (_batch.empty()) return;
    // A query may have completed the batch already: its results are in the buffers all the same.
    if (!_raycasts.isScheduled()) ++_earlyCompletions;
    _raycasts.Complete();
    for (const BatchItem& item : _batch) {
        // A shadow that went during the frame is skipped.
        if (std::find(Shadows.begin(), Shadows.end(), item.shadow) == Shadows.end()) continue;
        int end = std::min(item.start + item.count, _scheduledCount);
        bool hit = false;
        float nearest = Engine::Mathf::Infinity;
        for (int i = item.start; i < end; ++i) {
            const Engine::RaycastHit& h = _hits[static_cast<size_t>(i)];
            if (h.collider == nullptr) continue;
            hit = true;
            nearest = std::min(nearest, h.distance);
        }
        item.shadow->ApplyHit(hit, hit ? nearest : 0.0f);
    }
    _batch.clear();
}

void DecalShadowManager::OnDisable() {
    // The hook goes first so that no new batch can start; completing then ends the work that uses
    // the buffers.
    _scheduleHook.Reset();
    if (_raycasts.isScheduled()) _raycasts.Complete();
    _batch.clear();
}

}  // namespace Game::OGOptimization
