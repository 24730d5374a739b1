/*
 * Casts rays on job workers and turns the raw hits into results on the thread that completes the
 * batch. Schedule brings the world up to date, sizes the scratch arrays, enters the batch in a
 * process-wide list and starts the job; each ray writes only its own slot. Complete waits, takes
 * the batch off the list and resolves the colliders to components.
 */
#include "engine/Physics/RaycastBatch.h"

#include <algorithm>

#include "engine/Core/Debug.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

namespace {

// The list has no lock, so batches must be scheduled and completed on one thread.
std::vector<RaycastBatch*>& Out() {
    static std::vector<RaycastBatch*> batches;
    return batches;
}

}  // namespace

RaycastBatch::RaycastBatch() = default;

RaycastBatch::~RaycastBatch() {
    // The workers use this object's arrays, so it can't go away before they finish.
    if (_scheduled) Complete();
}

void RaycastBatch::Schedule(std::span<const RaycastCommand> commands, std::span<RaycastHit> results,
                            int minCommandsPerJob) {
    if (_scheduled) Complete();
    // Positions moved since the last step reach the world before the workers read it.
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.SyncTransforms();
    physics.bullet().Flush();
    _commands = commands;
    // The shorter span decides: 100 commands with 80 result slots cast 80 rays, and result slots
    // beyond the commands are left untouched.
    _results = results.first(std::min(results.size(), commands.size()));
    JobSystem& jobs = JobSystem::Get();
    // Scratch arrays only grow, and do so before the job starts, because a resize would move
    // elements under the workers.
    if (_hits.size() < _results.size()) _hits.resize(_results.size());
    if (_found.size() < _results.size()) _found.resize(_results.size());
    if (static_cast<int>(_stacks.size()) < jobs.threadSlots())
        _stacks.resize(static_cast<size_t>(jobs.threadSlots()));
    const BulletWorld* world = &physics.bullet();
    _scheduled = true;
    Out().push_back(this);
    _job = jobs.ScheduleParallelFor(
        static_cast<int>(_results.size()), minCommandsPerJob, [this, world](int begin, int end, int thread) {
            // Indexed by thread slot, not by ray, so two workers never share a stack.
            auto& stack = _stacks[static_cast<size_t>(thread)];
            for (int i = begin; i < end; ++i) {
                const RaycastCommand& c = _commands[static_cast<size_t>(i)];
                QueryFilter filter;
                filter.layerMask = static_cast<uint32_t>(c.layerMask);
                filter.hitTriggers = false;
                _found[static_cast<size_t>(i)] = world->RaycastOnStack(
                    c.from, c.direction, c.distance, filter, _hits[static_cast<size_t>(i)], stack);
            }
        });
}

void RaycastBatch::Complete() {
    if (!_scheduled) return;
    JobSystem::Get().Complete(_job);
    _scheduled = false;
    auto& out = Out();
    // Leaving the list is also what lets the loop in CompleteAll end.
    out.erase(std::remove(out.begin(), out.end(), this), out.end());
    for (size_t i = 0; i < _results.size(); ++i) {
        RaycastHit& r = _results[i];
        // Cleared first, so a miss doesn't keep the hit of an earlier batch.
        r = RaycastHit{};
        const QueryHit& h = _hits[i];
        if (!_found[i] || h.collider == nullptr || h.collider->owner == nullptr) continue;
        r.point = h.point;
        r.normal = h.normal;
        r.distance = h.distance;
        r.triangleIndex = h.triangleIndex;
        r.collider = h.collider->owner;
        r.rigidbody = r.collider->attachedRigidbody();
        r.transform = r.rigidbody != nullptr ? r.rigidbody->transform() : r.collider->transform();
    }
}

void RaycastBatch::CompleteAll() {
    auto& out = Out();
    if (out.empty()) return;
    // Expected whenever a behaviour queries in Update after a batch went out in the same frame: the
    // batch completes first, so the world is never read and written at once. Said once a run.
    static bool told = false;
    if (!told) {
        told = true;
        Debug::Log("[Physics] a query came while a raycast batch was out; batches complete before it");
    }
    while (!out.empty()) out.back()->Complete();
}

bool RaycastBatch::AnyOut() {
    return !Out().empty();
}

}  // namespace Engine
