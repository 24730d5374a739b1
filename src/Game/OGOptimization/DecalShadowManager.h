#pragma once
// DecalShadowManager: places every registered decal shadow once a frame with one batch of
// downward raycasts, scheduled in Update and completed in LateUpdate of the same frame so the
// workers run while the frame goes on. Its buffers keep their capacity, so a frame allocates
// nothing once they have grown to the level's number of rays.

#include <vector>

#include "engine/Core/Behaviour.h"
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

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    bool batchInFlight() const { return _raycasts.isScheduled(); }
    int scheduledCount() const { return _scheduledCount; }
    /// Capacity of the ray buffers (grows only).
    size_t bufferCapacity() const { return _commands.capacity(); }

private:
    Engine::RaycastBatch _raycasts;
    std::vector<Engine::RaycastCommand> _commands;
    std::vector<Engine::RaycastHit> _hits;
    std::vector<BatchItem> _batch;
    int _scheduledCount = 0;
};

}  // namespace Game::OGOptimization
