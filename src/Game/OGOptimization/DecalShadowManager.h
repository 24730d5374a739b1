#pragma once
// DecalShadowManager: places every registered decal shadow once a frame with one batch of
// downward raycasts, scheduled in Update and completed in LateUpdate of the same frame so the
// workers run while the frame goes on. The batch goes out at the end of the update phase, after
// the behaviours' Update and the routines (spawn areas, the crash sequence), whose physics queries
// would otherwise have to complete it first. Its buffers keep their capacity, so a frame allocates
// nothing once they have grown to the level's number of rays.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Subscription.h"
#include "engine/Math/Vector3.h"
#include "engine/Physics/RaycastBatch.h"

namespace Game::OGOptimization {

class DecalShadow;

class DecalShadowManager : public Engine::Clonable<DecalShadowManager, Engine::Behaviour> {
public:
    struct BatchItem {
        DecalShadow* shadow = nullptr;
        int start = 0;
        int count = 0;
    };

    static inline std::vector<DecalShadow*> Shadows;
    /// The rays' direction: straight down, or along the sun in the low-end level.
    static inline Engine::Vector3 Direction{0.0f, -1.0f, 0.0f};
    static inline float MaxDistance = 80.0f;

    static void Register(DecalShadow* shadow);
    static void Deregister(DecalShadow* shadow);
    /// Forgets the registry and restores the direction (tests, level teardown).
    static void ResetStatics();

    /// Layers the rays hit.
    int layers = ~(1 << 2);

    DecalShadowManager() = default;
    DecalShadowManager(const DecalShadowManager& other);

    /// Order of the batch among the update phase's systems: after every other one.
    static constexpr int ScheduleOrder = 1 << 20;

    /// Builds the rays of every shown shadow and sends them out (the update-phase system).
    void ScheduleBatch();
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool batchInFlight() const { return _raycasts.isScheduled(); }
    int scheduledCount() const { return _scheduledCount; }
    /// Batches a physics query completed before this manager's late update did (their results
    /// are applied all the same); for tests and profiling.
    int earlyCompletions() const { return _earlyCompletions; }
    /// Capacity of the ray buffers (grows only).
    size_t bufferCapacity() const { return _commands.capacity(); }

private:
    Engine::RaycastBatch _raycasts;
    std::vector<Engine::RaycastCommand> _commands;
    std::vector<Engine::RaycastHit> _hits;
    std::vector<BatchItem> _batch;
    Engine::Subscription _scheduleHook;
    int _scheduledCount = 0;
    int _earlyCompletions = 0;
};

}  // namespace Game::OGOptimization
