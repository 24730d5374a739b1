/*
 * Builds one pivot per unlocked plane at start, then turns the turntable each time the scroller
 * raises its position. Creator and updater share no state: both ask the universes manager for the
 * same list, and the two agree only because pivot i stands at i x 12 degrees while the yaw runs
 * the opposite way in the same steps.
 */
#include "Game/UI/Hangar/HangarTurntable.h"

#include <string>

#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/UI/Hangar/HangarPlaneScroller.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Hangar {

void HangarPlanesCreator::Inject(Engine::Resolver& resolver) {
    universesManager = resolver.Resolve<Managers::Universes::IUniversesManager>();
}

void HangarPlanesCreator::Start() {
    if (universesManager == nullptr || !pivotTemplate) return;
    Engine::Transform* parent = pivotsParent.get() ? pivotsParent.get() : transform();
    const auto planes = universesManager->GetUnlockedHangarPlaneTemplatesList();
    for (size_t i = 0; i < planes.size(); ++i) {
        Engine::GameObject* go = Engine::Templates::Instantiate(pivotTemplate.name(), parent);
        if (go == nullptr) continue;
        auto* pivot = go->GetComponent<HangarPlaneRotationPivot>();
        // Without a pivot component or a parent set on it, the model hangs on the pivot object
        // itself and still turns with it.
        Engine::Transform* modelParent = pivot != nullptr && pivot->hangarPlaneParent.get() != nullptr
                                             ? pivot->hangarPlaneParent.get()
                                             : go->transform();
        // A level without a hangar plane keeps an empty pivot.
        if (planes[i].empty() || !Engine::Templates::IsRegistered(planes[i]))
            Engine::Debug::LogWarning("[Hangar] no hangar plane \"" + planes[i] +
                                      "\"; its pivot stays empty");
        else
            Engine::Templates::Instantiate(planes[i], modelParent);
        // The angle comes from the list index, so a pivot that could not be made leaves a gap and
        // later planes keep their places. With 5 planes, plane 3 stands at 36 degrees; at p = 0.75
        // the yaw is 4 x -12 x 0.75 = -36, which cancels it.
        go->transform()->SetLocalEulerAngles(
            Engine::Vector3(0.0f, static_cast<float>(i) * DegreesPerPlane, 0.0f));
        ++_pivots;
    }
}

void HangarRotationPivotUpdater::Inject(Engine::Resolver& resolver) {
    universesManager = resolver.Resolve<Managers::Universes::IUniversesManager>();
}

void HangarRotationPivotUpdater::OnEnable() {
    GameBehaviour::OnEnable();
    _update = HangarPlaneScroller::onUpdate.Subscribe([this](float p) { OnScrollerUpdate(p); });
}

void HangarRotationPivotUpdater::OnDisable() {
    _update = {};
    GameBehaviour::OnDisable();
}

void HangarRotationPivotUpdater::OnScrollerUpdate(float p) {
    // Without a manager n is 1, so the yaw is 0 at every position.
    const int n = universesManager != nullptr
                      ? static_cast<int>(universesManager->GetUnlockedHangarPlaneTemplatesList().size())
                      : 1;
    transform()->SetLocalEulerAngles(Engine::Vector3(0.0f, Yaw(n, p), 0.0f));
}

}  // namespace Game::UI::Hangar
