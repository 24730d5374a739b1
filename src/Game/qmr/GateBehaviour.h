#pragma once
// GateBehaviour: one math gate, a trigger the plane flies through. It fires once: each effect is
// applied in order (with the "Powerup2" sound once per effect), then the pickup effects are
// hung on the plane's main body, the plane blinks, the floating text may show, and the gate goes
// when destroyOnPickup. Only a plane's parts fire it.

#include <memory>
#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector3.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Halvorn::SignalHub {
class SignalHub;
}
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::qmr {

class GateEffect;

class GateBehaviour : public Engine::Clonable<GateBehaviour, Core::GameBehaviour>,
                      public Engine::IInjectable {
public:
    struct SpawnedVFX {
        Engine::Template FVX;
        /// Local position under the plane's main body.
        Engine::Vector3 relativePos;
        /// Factor on the template's own scale.
        float ScaleOffset = 1.0f;
    };

    /// Applied in this order.
    std::vector<std::shared_ptr<GateEffect>> effects;
    bool destroyOnPickup = true;
    bool planeColorBlinkFVX = true;
    Engine::Color planeColorBlinkColor = Engine::Color::white();
    std::vector<SpawnedVFX> VFXOnPickup;
    /// The floating text shown when MathGatesConfig.canvasText is on, and what it says.
    Engine::Template canvasText;
    std::string text;

    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;
    Halvorn::SignalHub::SignalHub* signalHub = nullptr;
    /// Armed: the gate has not fired yet.
    bool active = true;
    /// The plane in play, from PlaneCreatedSignal.
    Engine::Ref<Features::PlaneFlight::PlaneVehicle> plane;

    /// Fires the gate for plane (what a touch of one of its parts does); false when disarmed.
    bool Pass(Features::PlaneFlight::PlaneVehicle& plane);

    void Inject(Engine::Resolver& resolver) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    void OnPlaneCreated(Features::PlaneFlight::PlaneVehicle* created);
};

}  // namespace Game::qmr
