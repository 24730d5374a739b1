#pragma once
// RaycastBatch: many raycasts at once on the job system's workers (the decal shadows cast one or
// more per shadow each frame). Schedule it in Update, complete it in LateUpdate of the same frame;
// each worker walks the broadphase on a ray-test stack of its own (Bullet's shares one), and the
// world is neither stepped nor queried while a batch is out: a step or query that comes first
// completes the batch before it runs. The commands and results belong to the caller and must stay
// put until Complete; the batch keeps its scratch memory, so a frame allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include <LinearMath/btAlignedObjectArray.h>

#include "engine/Core/JobSystem.h"
#include "engine/Math/Vector3.h"
#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/RaycastHit.h"

struct btDbvtNode;

namespace Engine {

struct RaycastCommand {
    Vector3 from;
    /// Need not be unit length.
    Vector3 direction;
    float distance = 1000.0f;
    int layerMask = ~(1 << 2);
};

class RaycastBatch {
public:
    RaycastBatch();
    ~RaycastBatch();
    RaycastBatch(const RaycastBatch&) = delete;
    RaycastBatch& operator=(const RaycastBatch&) = delete;

    /// Starts the casts; results[i] is the nearest hit of commands[i] (collider null: none).
    void Schedule(std::span<const RaycastCommand> commands, std::span<RaycastHit> results,
                  int minCommandsPerJob = JobSystem::MinBatchSize);
    /// Waits for the casts and fills the results.
    void Complete();
    bool isScheduled() const { return _scheduled; }

    /// Completes every batch still out (the world is about to be stepped or queried).
    static void CompleteAll();
    /// Whether a batch is out now.
    static bool AnyOut();

private:
    std::span<const RaycastCommand> _commands;
    std::span<RaycastHit> _results;
    std::vector<QueryHit> _hits;
    std::vector<uint8_t> _found;
    std::vector<btAlignedObjectArray<const btDbvtNode*>> _stacks;
    JobSystem::JobHandle _job;
    bool _scheduled = false;
};

}  // namespace Engine
