#pragma once
// FxManager: one effect pool per kind, built once when the container is built (the variant chosen
// by the effects record's switches), and the placement of the tier-upgrade and pick effects. A
// kind without a template in the database gets no pool (logged); its effects are then skipped.
//
// The callers hand over positions rather than the plane and rope objects: the engine tier upgrade
// points of the plane and its height, and each rope's own position and its two end points.

#include <memory>
#include <vector>

#include "Game/Managers/FxManager/FxDatabase.h"
#include "Game/Managers/FxManager/FxObjectPool.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Vector3.h"

namespace Game::Managers::FxManager {

/// What the effects need of a plane.
struct FxPlanePoints {
    /// EngineTierUpgradeParticlesPoints, world positions in order.
    std::vector<Engine::Vector3> engineTierUpgradeParticlesPoints;
    /// The plane's own height (world y).
    float planeHeight = 0.0f;
};

/// What the effects need of a slingshot rope.
struct FxSlingshotConnection {
    /// The rope object's own position.
    Engine::Vector3 position;
    Engine::Vector3 originConnectionPoint;
    Engine::Vector3 targetConnectionPoint;
};

class FxManager final : public Engine::IInitializable {
public:
    FxManager() = default;
    explicit FxManager(Engine::Resolver& resolver);

    FxDatabase* fxDatabase = nullptr;

    std::shared_ptr<FxObjectPool> collectiblePickFxPool;
    std::shared_ptr<FxObjectPool> planeTierUpgradeChargePool;
    std::shared_ptr<FxObjectPool> planeTierUpgradeExplosionPool;
    std::shared_ptr<FxObjectPool> slingshotTierUpgradeChargeLeftPool;
    std::shared_ptr<FxObjectPool> slingshotTierUpgradeChargeRightPool;
    std::shared_ptr<FxObjectPool> slingshotTierUpgradeExplosionPool;

    /// The level effects, then the upgrade effects.
    void Initialize() override;
    void PrepareLevelEffects();
    void PrepareUpgradeEffects();
    /// Builds or rebuilds one pool.
    void PrepareFxObjectPool(std::shared_ptr<FxObjectPool>& pool, FxEnum kind, int allocateCount,
                             FxVariantEnum variant);

    FxObject* SpawnCollectiblePickFx(Engine::Vector3 position);
    /// One charge at each point; the caller later calls StopAndAutoDespawn on each.
    std::vector<FxObject*> CreatePlaneTierUpgradeCharge(const FxPlanePoints& plane);
    /// One explosion at each point, at the plane's height.
    void CreatePlaneTierUpgradeExplosion(const FxPlanePoints& plane);
    FxObject* CreateSlingshotTierUpgradeCharge(const FxSlingshotConnection& connection, bool isLeft);
    void CreateSlingshotTierUpgradeExplosion(const FxSlingshotConnection& rightConnection,
                                             const FxSlingshotConnection& leftConnection);
    /// Five explosions from the origin to the target point, a quarter apart.
    void CreateSlingshotTierUpgradeExplosionAtConnection(const FxSlingshotConnection& connection);

private:
    static FxObject* PopFrom(const std::shared_ptr<FxObjectPool>& pool, Engine::Vector3 position);
};

}  // namespace Game::Managers::FxManager
