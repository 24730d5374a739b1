#pragma once
// OfflineEarningsHandler: keeps exactly one of the two offline-earnings panels of a scene alive,
// the newer one when the remote record asks for it ("variantUI"), the legacy one otherwise: the
// chosen panel's component, canvas and object on, the other's off.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"

namespace Game::qmr::Canvas {

class OfflineEarnings;

class OfflineEarningsHandler : public Core::GameBehaviour {
public:
    Engine::Ref<OfflineEarnings> _offlineEarningsLegacy;
    Engine::Ref<OfflineEarnings> _offlineEarningsPhoenix;

    /// Switches the variants for variantUI (run when the handler wakes, before either panel starts
    /// and queues itself).
    void Select(bool variantUI);

protected:
    void Awake() override;
};

}  // namespace Game::qmr::Canvas
