#pragma once
// The hangar's turntable: one pivot per unlocked hangar plane, 12 degrees apart, on a common
// turntable object that follows the scroll view, so the plane snapped to stands in front of the
// camera.
//   HangarPlanesCreator         makes the pivots and their plane models when the hangar starts
//   HangarPlaneRotationPivot    one pivot; its plane model goes under hangarPlaneParent
//   HangarRotationPivotUpdater  on the turntable: yaw (N - 1) x (-12) x p for the position p

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers::Universes {
class IUniversesManager;
}

namespace Game::UI::Hangar {

class HangarPlaneRotationPivot : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> hangarPlaneParent;
};

class HangarPlanesCreator : public Core::GameBehaviour, public Engine::IInjectable {
public:
    static constexpr float DegreesPerPlane = 12.0f;

    Managers::Universes::IUniversesManager* universesManager = nullptr;
    Engine::Ref<Engine::Transform> pivotsParent;
    Engine::Template pivotTemplate;

    void Inject(Engine::Resolver& resolver) override;
    /// Pivots made, in plane order.
    int pivotCount() const { return _pivots; }

protected:
    void Start() override;

private:
    int _pivots = 0;
};

class HangarRotationPivotUpdater : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Managers::Universes::IUniversesManager* universesManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    /// The turntable's yaw for n planes at position p (degrees).
    static float Yaw(int n, float p) { return static_cast<float>(n - 1) * -12.0f * p; }
    void OnScrollerUpdate(float p);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _update;
};

}  // namespace Game::UI::Hangar
