#pragma once
// BoostButtonsCanvasBuilder: the level's plain boost buttons, on a canvas of their own:
//
//   BoostButtonsCanvas      Canvas, CanvasScaler, GraphicRaycaster, BoostButtonsCanvas
//     UseRocketButton       Image, Button, UseRocketButton          (in flight, once per flight)
//     UseGoldenWingsButton  Image, Button, UseGoldenWingsButton     (in flight, once per flight)
//     BuyRocketButton...    see Screens::BuyRocketButtonBuilder     (on the slingshot, before the pull)
//     BuyGoldenWingsButton  Image, Button, BuyGoldenWingsButton     (on the slingshot, before the pull)
//
// The designed speedometer and upgrade widgets replace these later; the events they raise are the
// same ones the plane's boosts listen to.

#include <string>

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
namespace Game::Handlers {
class GameplayHandler;
}

namespace Game::Content::Levels {

/// Shows the use buttons while a plane flies (each hidden once pressed, until the next flight)
/// and the buy buttons while it rests on the slingshot.
class BoostButtonsCanvas final : public Engine::Clonable<BoostButtonsCanvas, Core::GameBehaviour>,
                                 public Core::IEventSubscriberDeclarator {
public:
    Engine::Ref<Engine::GameObject> useRocketButton;
    Engine::Ref<Engine::GameObject> useGoldenWingsButton;
    Engine::Ref<Engine::GameObject> buyRocketButton;
    Engine::Ref<Engine::GameObject> buyGoldenWingsButton;
    /// The level's gameplay handler, handed over at set-up; it may keep the rocket offer away.
    /// None: the offer shows whenever the plane rests.
    Engine::Ref<Handlers::GameplayHandler> gameplayHandler;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnChangedPhysicsMode(Features::PlaneFlight::PlaneVehicle* plane);
    void Show(bool flying, bool resting);
    bool _subscribed = false;
    Halvorn::SignalHub::ListenerId _finished;
};

class BoostButtonsCanvasBuilder {
public:
    /// Builds the canvas in the active scene, buttons hidden; returns its root.
    static Engine::GameObject* Build();
    /// Whether the plane a level names (LevelData::GetPlane, "Planes/Savanna_Tier1") has wing
    /// shapes for golden wings. Such a name is not a plane file of its own: a name without a file
    /// stands for firstTierPlane, the plane file the level flies at its first tier.
    static bool PlaneHasWings(const std::string& plane, const std::string& firstTierPlane);
};

}  // namespace Game::Content::Levels
