#pragma once
// PowerBar: the power launch's bar. An arrow swings from side to side (an animation); until the
// launch begins the boost follows the arrow: 2 upright, 1 at a quarter turn or more to either
// side. When the launch begins the arrow stops, the bar hides ("UIOff") and the boost keeps the
// value of the last frame, which the gameplay handler reads.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/GameStates/GameState.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/qmr/Seams/UIAnimationSeams.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

namespace Game::qmr {

class PowerBar : public Engine::Clonable<PowerBar, Core::GameBehaviour>,
                 public Core::IEventSubscriberDeclarator {
public:
    static constexpr float FxMinThreshold = 1.3f;

    Engine::Ref<Seams::AnimationPlayer> arrowAnimation;
    Engine::Ref<Seams::AnimationPlayer> canvasAnimation;
    float boost_amount = 1.0f;
    /// The arrow; its local z rotation is read.
    Engine::Ref<Engine::Transform> arrowUI;
    /// Not read.
    float minX = -100.0f;
    float maxX = 100.0f;
    bool stopped = false;

    float GetForce() const { return boost_amount; }
    static float GetFxMinThreshold() { return FxMinThreshold; }
    void DestroyObject();

    /// 1 minus |angle| / 90 for the angle taken into (-180, 180] and clamped to [-90, 90].
    static float GetArrowCenteredValue(float localZAngleDegrees);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnAboutToLaunchedPlane();
    void OnBackToUIUpgrades(Core::GameStates::GameState previous, Core::GameStates::GameState next);
    void PlayCanvasOff();

    bool _subscribed = false;
};

}  // namespace Game::qmr
