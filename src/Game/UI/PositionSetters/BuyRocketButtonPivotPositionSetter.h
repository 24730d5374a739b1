#pragma once
// BuyRocketButtonPivotPositionSetter: puts the rocket buy button's pivot at its place on the
// screen: under controlABBuyRocketButtonPivotPoint, at once, when it starts and again when no-ads
// is switched on (the banner's place above the ad strip is left to scene data). The gameplay
// handler takes its rocket button from here.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::IAP {
class IIAPManager;
}
namespace Game::UI::Buttons::Others {
class BuyRocketButton;
}

namespace Game::UI::PositionSetters {

class BuyRocketButtonPivotPositionSetter final
    : public Engine::Clonable<BuyRocketButtonPivotPositionSetter, Core::GameBehaviour>,
      public Engine::IInjectable {
public:
    /// What moves: the button's pivot, holding buyRocketButtonObject.
    Engine::Ref<Engine::GameObject> buyRocketButtonPivotObject;
    Engine::Ref<Engine::GameObject> buyRocketButtonObject;
    Engine::Ref<Engine::Transform> controlABBuyRocketButtonPivotPoint;
    Engine::Ref<Engine::Transform> bannerABBuyRocketButtonPivotPoint;
    /// Not owned; from the container (either may be missing in a bare scene).
    Managers::IAP::IIAPManager* iapManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    BuyRocketButtonPivotPositionSetter() = default;
    BuyRocketButtonPivotPositionSetter(const BuyRocketButtonPivotPositionSetter& other);

    void Inject(Engine::Resolver& resolver) override;

    /// The BuyRocketButton on buyRocketButtonObject (null without one).
    Buttons::Others::BuyRocketButton* GetCurrentButton() const;
    Engine::Transform* GetCurrentBuyRocketButtonPivotPoint() const;
    /// Moves the pivot under the current pivot point at once.
    void Place();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _listening = false;
};

}  // namespace Game::UI::PositionSetters
