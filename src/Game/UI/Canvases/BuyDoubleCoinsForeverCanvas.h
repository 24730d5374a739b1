#pragma once
// BuyDoubleCoinsForeverCanvas: the purchase screen of the double-coins-forever offer. It holds at
// most one window: the variant with no ads bundled while no-ads offers may show, else the plain
// one, and none once permanent double coins are owned. Buying no ads swaps the window without
// hiding the screen; owning double coins hides it.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class CanvasGroup;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::IAP {
class IIAPManager;
}
namespace Game::UI::Others {
class BuyDoubleCoinsForeverWindow;
}

namespace Game::UI::Canvases {

class BuyDoubleCoinsForeverCanvas : public Core::GameBehaviour, public Engine::IInjectable {
public:
    static constexpr float FadeSeconds = 0.25f;
    /// Raised on every show (true) and hide (false).
    static inline Engine::Event<bool> onToggled;

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Transform> createBuyDoubleCoinsForeverWindowPoint;
    Engine::Ref<Others::BuyDoubleCoinsForeverWindow> defaultBuyDoubleCoinsForeverWindowTemplate;
    Engine::Ref<Others::BuyDoubleCoinsForeverWindow> bundledBuyDoubleCoinsForeverWindowTemplate;
    Managers::IAP::IIAPManager* iapManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void Toggle(bool on);
    void UpdateBuyDoubleCoinsForeverWindow();

    Others::BuyDoubleCoinsForeverWindow* buyDoubleCoinsForeverWindow() const { return _window.get(); }
    /// Whether the window in place is the bundled variant.
    bool windowIsBundled() const { return _windowBundled; }
    bool isShown() const { return _shown; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Others::BuyDoubleCoinsForeverWindow> _window;
    bool _windowBundled = false;
    bool _shown = false;
    std::vector<Engine::Subscription> _subscriptions;
    bool _listeningToIap = false;
};

}  // namespace Game::UI::Canvases
