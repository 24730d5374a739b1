#pragma once
// Accelerometer: a small up / steady / down indicator beside the speedometer showing whether the
// plane is gaining or losing speed. It follows the plane every physics step, ignores changes of
// 0.1 or less per step, and switches its indicator once a state has held for 0.01 s. Shown at the
// launch, hidden at the crash and the finish line; all of it only with its A/B record on.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Halvorn/SignalHub/ASignal.h"
#include "engine/Core/Ref.h"

namespace Engine {
class GameObject;
}
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::UI::Speedometers {

class Accelerometer : public Engine::Clonable<Accelerometer, Core::GameBehaviour>,
                      public Core::IEventSubscriberDeclarator {
public:
    /// Speed changes per step within this band count as steady.
    static constexpr float Threshold = 0.1f;
    /// How long a new state must hold before the indicator follows it.
    static constexpr float HoldSeconds = 0.01f;

    bool enableAtStart = false;
    Engine::Ref<Engine::GameObject> container;
    Engine::Ref<Engine::GameObject> upIndex;
    Engine::Ref<Engine::GameObject> downIndex;
    Engine::Ref<Engine::GameObject> stableIndex;

    float prevSpeed = 0.0f;
    float deltaSpeed = 0.0f;
    float changedTime = 0.0f;
    int acc = 0;
    int prevAcc = -99;

    /// 1 speeding up, -1 slowing down, 0 steady.
    int GetAccelerationState() const;
    /// One physics step at total speed v (now: game time).
    void Step(float v, float now);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    static bool Enabled();
    void Show(bool on);
    void OnPlaneStep(Features::PlaneFlight::PlaneVehicle* plane);

    bool _subscribed = false;
    Halvorn::SignalHub::ListenerId _crashed;
    Halvorn::SignalHub::ListenerId _finished;
};

}  // namespace Game::UI::Speedometers
