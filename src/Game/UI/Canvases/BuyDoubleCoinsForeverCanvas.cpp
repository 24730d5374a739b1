/*
 * Keeps the double-coins purchase window in step with what the player owns, and fades the whole
 * canvas in and out. Button events lead to Toggle, while ownership events lead to
 * UpdateBuyDoubleCoinsForeverWindow, which discards the present window and builds another from a
 * template. Inject must run before OnEnable for the ownership events to be heard, because OnEnable
 * skips a null manager.
 */
#include "Game/UI/Canvases/BuyDoubleCoinsForeverCanvas.h"

#include "Game/Core/DI/DiResolver.h"
#include "Game/Managers/IAP/IIAPManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/UI/Buttons/Others/DoubleCoinsForeverButtons.h"
#include "Game/UI/Others/BuyDoubleCoinsForeverWindow.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::UI::Canvases {

using Buttons::Others::CloseBuyDoubleCoinsForeverCanvasButton;
using Buttons::Others::PermanentDoubleCoinsOfferWindowGoButton;
using Others::BuyDoubleCoinsForeverWindow;

void BuyDoubleCoinsForeverCanvas::Inject(Engine::Resolver& resolver) {
    iapManager = resolver.Resolve<Managers::IAP::IIAPManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void BuyDoubleCoinsForeverCanvas::Start() {
    UpdateBuyDoubleCoinsForeverWindow();
}

void BuyDoubleCoinsForeverCanvas::OnEnable() {
    GameBehaviour::OnEnable();
    _subscriptions.push_back(
        PermanentDoubleCoinsOfferWindowGoButton::onPressed.Subscribe([this] { Toggle(true); }));
    _subscriptions.push_back(
        CloseBuyDoubleCoinsForeverCanvasButton::onPressed.Subscribe([this] { Toggle(false); }));
    if (persistentDataManager != nullptr)
        _subscriptions.push_back(
            persistentDataManager->OnHasPermanentDoubleCoinsChanged.Subscribe([this](bool owned) {
                // The hide comes first; the rebuild below then finds the offer owned and leaves no
                // window.
                if (owned) Toggle(false);
                UpdateBuyDoubleCoinsForeverWindow();
            }));
    if (iapManager != nullptr) {
        // This listener is keyed by its owner and not held in _subscriptions, so clearing that
        // list does not end it. _listeningToIap tells OnDisable that it has one to remove.
        iapManager->EnabledNoAds().Subscribe(this, [this] { UpdateBuyDoubleCoinsForeverWindow(); });
        _listeningToIap = true;
    }
}

void BuyDoubleCoinsForeverCanvas::OnDisable() {
    _subscriptions.clear();
    if (_listeningToIap && iapManager != nullptr) iapManager->EnabledNoAds().Unsubscribe(this);
    _listeningToIap = false;
    GameBehaviour::OnDisable();
}

void BuyDoubleCoinsForeverCanvas::UpdateBuyDoubleCoinsForeverWindow() {
    if (BuyDoubleCoinsForeverWindow* old = _window.get()) Engine::Object::Destroy(old->gameObject());
    // Cleared at once, so every early return below leaves the canvas without a window.
    _window = nullptr;
    // _windowBundled keeps its former value on this return, so it describes a window only while
    // one is in place.
    if (persistentDataManager != nullptr && persistentDataManager->HasPermanentDoubleCoins()) return;
    _windowBundled = iapManager != nullptr && iapManager->ShouldShowBuyNoAdsButtons();
    BuyDoubleCoinsForeverWindow* source = _windowBundled ? bundledBuyDoubleCoinsForeverWindowTemplate.get()
                                                         : defaultBuyDoubleCoinsForeverWindowTemplate.get();
    // A missing template gives no window; the other variant is not tried in its place.
    if (source == nullptr) return;
    Engine::Transform* parent = createBuyDoubleCoinsForeverWindowPoint.get();
    Engine::Resolver* container = Core::DI::DiResolver::container;
    Engine::GameObject* copy = container != nullptr
                                   ? container->Instantiate(source->gameObject(), parent, false)
                                   : Engine::Object::Instantiate(source->gameObject(), parent, false);
    if (copy == nullptr) return;
    copy->SetActive(true);
    _window = copy->GetComponent<BuyDoubleCoinsForeverWindow>();
}

void BuyDoubleCoinsForeverCanvas::Toggle(bool on) {
    _shown = on;
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        // Ends a fade still running, so that a quick open and close does not leave two tweens
        // driving the same alpha.
        Engine::Tweening::Tweens::Kill(group);
        // Input switches at once and not at the end of the fade, so a closing screen stops taking
        // clicks while it is still visible.
        group->SetInteractable(on);
        group->SetBlocksRaycasts(on);
        Engine::Tweening::Tweens::Fade(group, on ? 1.0f : 0.0f, FadeSeconds).SetLink(this);
    }
    onToggled.Invoke(on);
}

}  // namespace Game::UI::Canvases
