#pragma once
// The buttons that open and close the shop. The shop and the navigation bar listen to their
// static events, not to the buttons.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/UI/Button.h"

namespace Game::Shop {

class OpenShopButton : public Engine::Clonable<OpenShopButton, Core::GameBehaviour> {
public:
    /// Open the shop; coins: scrolled to the coin packs (bottom).
    static inline Engine::Event<bool> onPressed;
    /// The daily free chests are spent for the day (the badge goes).
    static inline Engine::Event<> RVsDepleted;

    Engine::Ref<Engine::UI::Button> button;
    /// Shown while free chests are waiting.
    Engine::Ref<Engine::GameObject> notification;
    bool coins = false;

    /// A coins press does nothing while the coin packs are off.
    void OnPressed();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _listening = false;
};

class CloseShopButton : public Engine::Clonable<CloseShopButton, Core::GameBehaviour> {
public:
    static inline Engine::Event<> onPressed;

    Engine::Ref<Engine::UI::Button> button;

    void OnPressed() { onPressed.Invoke(); }
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(button); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _listening = false;
};

}  // namespace Game::Shop
