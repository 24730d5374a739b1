/*
 * Hangs the button's pivot under a placement point and resets its local position and scale, so the
 * point alone decides where the button appears. Start places it once and then listens to the
 * no-ads value, whose callback runs the same placement again; OnDestroy ends that subscription.
 * Inject has to run before Start, because without the manager there is nothing to listen to.
 */
#include "Game/UI/PositionSetters/BuyRocketButtonPivotPositionSetter.h"

#include "Game/Managers/IAP/IIAPManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/UI/Buttons/Others/BuyRocketButton.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/RectTransform.h"

namespace Game::UI::PositionSetters {

// The managers and _listening are left at their defaults, so a copy holds no subscription and
// needs its own Inject before Start.
BuyRocketButtonPivotPositionSetter::BuyRocketButtonPivotPositionSetter(
    const BuyRocketButtonPivotPositionSetter& other)
    : Engine::Clonable<BuyRocketButtonPivotPositionSetter, Core::GameBehaviour>(other),
      Engine::IInjectable(other),
      buyRocketButtonPivotObject(other.buyRocketButtonPivotObject),
      buyRocketButtonObject(other.buyRocketButtonObject),
      controlABBuyRocketButtonPivotPoint(other.controlABBuyRocketButtonPivotPoint),
      bannerABBuyRocketButtonPivotPoint(other.bannerABBuyRocketButtonPivotPoint) {}

void BuyRocketButtonPivotPositionSetter::Inject(Engine::Resolver& resolver) {
    iapManager = resolver.Resolve<Managers::IAP::IIAPManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

Buttons::Others::BuyRocketButton* BuyRocketButtonPivotPositionSetter::GetCurrentButton() const {
    const Engine::GameObject* go = buyRocketButtonObject.get();
    return go != nullptr ? go->GetComponent<Buttons::Others::BuyRocketButton>() : nullptr;
}

Engine::Transform* BuyRocketButtonPivotPositionSetter::GetCurrentBuyRocketButtonPivotPoint() const {
    return controlABBuyRocketButtonPivotPoint.get();
}

void BuyRocketButtonPivotPositionSetter::Start() {
    Place();
    // _listening keeps a repeated Start from subscribing twice. Without a manager the button is
    // still placed, just not again when no-ads changes.
    if (iapManager != nullptr && !_listening) {
        _listening = true;
        iapManager->EnabledNoAds().Subscribe(this, [this] { Place(); });
    }
}

// The callback captures this, so it must be gone before the object is.
void BuyRocketButtonPivotPositionSetter::OnDestroy() {
    if (iapManager != nullptr && _listening) iapManager->EnabledNoAds().Unsubscribe(this);
    _listening = false;
}

void BuyRocketButtonPivotPositionSetter::Place() {
    Engine::GameObject* pivot = buyRocketButtonPivotObject.get();
    Engine::Transform* point = GetCurrentBuyRocketButtonPivotPoint();
    if (pivot == nullptr || point == nullptr) {
        Engine::Debug::LogWarning("[BuyRocketButtonPivotPositionSetter] no pivot or point: the button stays");
        return;
    }
    Engine::Transform* t = pivot->transform();
    t->SetParent(point, false);
    // Written after the reparenting, since these values count relative to the new parent. A
    // RectTransform is placed relative to its anchors, a plain transform by its local position.
    if (auto* rect = pivot->GetComponent<Engine::UI::RectTransform>())
        rect->SetAnchoredPosition({0.0f, 0.0f});
    else
        t->SetLocalPosition(Engine::Vector3::zero());
    t->SetLocalScale(Engine::Vector3::one());
}

void BuyRocketButtonPivotPositionSetter::OnCloned(const Engine::CloneMap& map) {
    map.Remap(buyRocketButtonPivotObject);
    map.Remap(buyRocketButtonObject);
    map.Remap(controlABBuyRocketButtonPivotPoint);
    map.Remap(bannerABBuyRocketButtonPivotPoint);
    _listening = false;
}

}  // namespace Game::UI::PositionSetters
