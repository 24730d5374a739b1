/*
 * Keeps a pool for each effect kind and places effects at positions the callers supply. Initialize
 * builds the pools from database templates, and the spawn and create methods then take effects
 * from them through PopFrom. A pool is null until it is built and stays null when its template is
 * missing. PopFrom turns a null pool into a null effect, so callers must expect null or a shorter
 * list.
 */
#include "Game/Managers/FxManager/FxManager.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Di/Resolver.h"

namespace Game::Managers::FxManager {

namespace {
using Core::Config::ABConfigsHandler;

FxVariantEnum Variant(bool useNew) {
    return useNew ? FxVariantEnum::AB : FxVariantEnum::Default;
}
}  // namespace

FxManager::FxManager(Engine::Resolver& resolver) : fxDatabase(resolver.Resolve<FxDatabase>()) {}

void FxManager::Initialize() {
    PrepareLevelEffects();
    PrepareUpgradeEffects();
}

void FxManager::PrepareLevelEffects() {
    // With the switch off the pool is left as it was, which on the first run is null, so
    // SpawnCollectiblePickFx returns null.
    if (ABConfigsHandler::CollectiblesConfig.Enabled)
        PrepareFxObjectPool(collectiblePickFxPool, FxEnum::CollectiblePick, 2, FxVariantEnum::Default);
}

void FxManager::PrepareUpgradeEffects() {
    // The look is fixed in the pools here, but the slingshot create methods read their switch
    // again at each spawn. After a switch changes, this has to run again to keep looks and
    // positions in step.
    const FxVariantEnum plane = Variant(ABConfigsHandler::FxConfig.UseNewPlaneUpgrade);
    const FxVariantEnum slingshot = Variant(ABConfigsHandler::FxConfig.UseNewSlingshotUpgrade);
    PrepareFxObjectPool(planeTierUpgradeChargePool, FxEnum::PlaneTierUpgradeCharge, 2, plane);
    PrepareFxObjectPool(planeTierUpgradeExplosionPool, FxEnum::PlaneTierUpgradeExplosion, 2, plane);
    PrepareFxObjectPool(slingshotTierUpgradeChargeLeftPool, FxEnum::SlingshotTierUpgradeChargeLeft, 1,
                        slingshot);
    PrepareFxObjectPool(slingshotTierUpgradeChargeRightPool, FxEnum::SlingshotTierUpgradeChargeRight, 1,
                        slingshot);
    PrepareFxObjectPool(slingshotTierUpgradeExplosionPool, FxEnum::SlingshotTierUpgradeExplosion, 1,
                        slingshot);
}

void FxManager::PrepareFxObjectPool(std::shared_ptr<FxObjectPool>& pool, FxEnum kind, int allocateCount,
                                    FxVariantEnum variant) {
    // The old pool goes before the template is looked up, so a rebuild that finds no template
    // leaves null and not a pool of the earlier variant.
    if (pool) {
        pool->DisposePool();
        pool.reset();
    }
    // Null when there is no database, no matching entry, or a template that is not an FxObject;
    // these cases share the warning below.
    FxObject* templateObject =
        fxDatabase != nullptr ? fxDatabase->GetFxTemplate<FxObject>(kind, variant, nullptr) : nullptr;
    if (templateObject == nullptr) {
        Engine::Debug::LogWarning("[FxManager] no template for " + FxEnumName(kind) + " (" +
                                  FxVariantName(variant) + "); those effects are skipped");
        return;
    }
    pool = FxObjectPool::CreatePool(templateObject);
    if (pool) pool->Allocate(allocateCount);
}

FxObject* FxManager::PopFrom(const std::shared_ptr<FxObjectPool>& pool, Engine::Vector3 position) {
    return pool ? pool->Pop(position) : nullptr;
}

FxObject* FxManager::SpawnCollectiblePickFx(Engine::Vector3 position) {
    return PopFrom(collectiblePickFxPool, position);
}

std::vector<FxObject*> FxManager::CreatePlaneTierUpgradeCharge(const FxPlanePoints& plane) {
    std::vector<FxObject*> charges;
    // Points that yield no effect are left out, so the result can be shorter than the point list
    // and its indexes need not match the points.
    for (Engine::Vector3 point : plane.engineTierUpgradeParticlesPoints)
        if (FxObject* fx = PopFrom(planeTierUpgradeChargePool, point)) charges.push_back(fx);
    return charges;
}

void FxManager::CreatePlaneTierUpgradeExplosion(const FxPlanePoints& plane) {
    // Only x and z come from the point: (2, 5, 3) with a plane height of 1 explodes at (2, 1, 3).
    for (Engine::Vector3 point : plane.engineTierUpgradeParticlesPoints)
        PopFrom(planeTierUpgradeExplosionPool, Engine::Vector3(point.x, plane.planeHeight, point.z));
}

FxObject* FxManager::CreateSlingshotTierUpgradeCharge(const FxSlingshotConnection& connection, bool isLeft) {
    // The starting place depends on the look: the new one sits at the rope's origin end, the
    // default one at the rope object's own position.
    Engine::Vector3 position = ABConfigsHandler::FxConfig.UseNewSlingshotUpgrade
                                   ? connection.originConnectionPoint
                                   : connection.position;
    return PopFrom(isLeft ? slingshotTierUpgradeChargeLeftPool : slingshotTierUpgradeChargeRightPool,
                   position);
}

void FxManager::CreateSlingshotTierUpgradeExplosion(const FxSlingshotConnection& rightConnection,
                                                    const FxSlingshotConnection& leftConnection) {
    // The new look needs one explosion where the default look makes a row of five along each rope.
    if (ABConfigsHandler::FxConfig.UseNewSlingshotUpgrade) {
        // Both ropes end at the plane's one connection point.
        PopFrom(slingshotTierUpgradeExplosionPool, rightConnection.targetConnectionPoint);
        return;
    }
    CreateSlingshotTierUpgradeExplosionAtConnection(rightConnection);
    CreateSlingshotTierUpgradeExplosionAtConnection(leftConnection);
}

void FxManager::CreateSlingshotTierUpgradeExplosionAtConnection(const FxSlingshotConnection& connection) {
    const Engine::Vector3 a = connection.originConnectionPoint;
    const Engine::Vector3 b = connection.targetConnectionPoint;
    // k / 4 takes the values 0, 0.25, 0.5, 0.75 and 1, so both ends are included. A rope from x =
    // 0 to x = 8 gets explosions at 0, 2, 4, 6 and 8. The division must be in float, since integer
    // division would give 0 for the first four.
    for (int k = 0; k <= 4; ++k)
        PopFrom(slingshotTierUpgradeExplosionPool, a + (b - a) * (static_cast<float>(k) / 4.0f));
}

}  // namespace Game::Managers::FxManager
