#pragma once
// PurchaseLoadingCanvasHandler: covers the screen with the purchase overlay from the moment a
// purchase or a restoration is asked for until the store answers (success, failure or the end of
// the restoration), so nothing else is pressed meanwhile. It lives as long as the game.

#include "Game/Core/GameBehaviour.h"
#include "engine/Di/Lifecycle.h"

namespace Halvorn::UIFramework {
class UIFrame;
}
namespace Game::Managers::IAP {
class IIAPManager;
}

namespace Game::UI::Handlers::Others {

class PurchaseLoadingCanvasHandler : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Managers::IAP::IIAPManager* iapManager = nullptr;
    Halvorn::UIFramework::UIFrame* uiFrame = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void OpenOverlay();
    void CloseOverlay();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    void StopListening();

    Managers::IAP::IIAPManager* _listeningTo = nullptr;
};

}  // namespace Game::UI::Handlers::Others
