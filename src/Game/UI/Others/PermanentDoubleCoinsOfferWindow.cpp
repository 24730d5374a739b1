/*
 * Folds and unfolds an offer strip by animating the height of its background. Awake stores the
 * built height, Start folds the strip at once, and while the component is enabled each crash panel
 * signal rewrites the text and may unfold it. A second listener, held for the same enabled period,
 * deactivates the object when double coins become owned.
 */
#include "Game/UI/Others/PermanentDoubleCoinsOfferWindow.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Signals/CrashPanelRequestedSignal.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "Game/Utils/Others/Utils.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::UI::Others {

using Halvorn::SignalHub::SignalHub;

void PermanentDoubleCoinsOfferWindow::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void PermanentDoubleCoinsOfferWindow::Awake() {
    // This has to be read before Start sets the height to 0; read later, the stored height would
    // be 0 and the strip could not unfold.
    if (Engine::UI::RectTransform* background = backgroundRectTransform.get())
        originalBackgroundRectTransformHeight = background->sizeDelta().y;
}

void PermanentDoubleCoinsOfferWindow::Start() {
    Toggle(false, 0.0f);
}

void PermanentDoubleCoinsOfferWindow::OnEnable() {
    GameBehaviour::OnEnable();
    if (_listening) return;
    _listening = true;
    SignalHub::Get<Signals::CrashPanelRequestedSignal>().AddListener(
        this, &PermanentDoubleCoinsOfferWindow::OnCrashPanelRequested);
    // The manager must be injected before this runs; with none, ownership changes go unheard until
    // the next enable.
    if (persistentDataManager != nullptr)
        _doubleCoinsListener =
            persistentDataManager->OnHasPermanentDoubleCoinsChanged.Subscribe([this](bool owned) {
                if (owned) gameObject()->SetActive(false);
            });
}

void PermanentDoubleCoinsOfferWindow::OnDisable() {
    _listening = false;
    SignalHub::Get<Signals::CrashPanelRequestedSignal>().RemoveListener(
        this, &PermanentDoubleCoinsOfferWindow::OnCrashPanelRequested);
    _doubleCoinsListener.Reset();
    GameBehaviour::OnDisable();
}

void PermanentDoubleCoinsOfferWindow::Toggle(bool on, float tweenSeconds) {
    Engine::UI::RectTransform* background = backgroundRectTransform.get();
    if (background == nullptr) return;
    // A tween still running would go on writing the size and overwrite the height set below.
    Engine::Tweening::Tweens::Kill(background);
    const float height = on ? originalBackgroundRectTransformHeight : 0.0f;
    // Only the width is taken from here, so folding and unfolding leave it unchanged.
    const Engine::Vector2 size = background->sizeDelta();
    if (tweenSeconds <= 0.0f) {
        background->SetSizeDelta({size.x, height});
        return;
    }
    Engine::Tweening::Tweens::SizeDelta(background, {size.x, height}, tweenSeconds)
        .SetEase(Engine::Tweening::Ease::OutBounce)
        .SetLink(this);
}

std::string PermanentDoubleCoinsOfferWindow::OfferText(const Engine::BigInteger& doubledCoinsAmount) {
    return "Collect <sprite=0> " + Utils::Others::Extensions::ToStringWithLetter(doubledCoinsAmount) +
           " now and double your coins FOREVER!";
}

void PermanentDoubleCoinsOfferWindow::SetText(const Engine::BigInteger& doubledCoinsAmount) {
    if (Engine::UI::Text* label = text.get()) label->SetText(OfferText(doubledCoinsAmount));
}

void PermanentDoubleCoinsOfferWindow::OnCrashPanelRequested(Engine::BigInteger coins) {
    // The text is written even when the offer stays folded. A payout of 150 coins is offered as
    // 300. Without a manager the strip is not unfolded.
    SetText(coins * 2);
    if (persistentDataManager != nullptr &&
        Utils::Others::Utils::ShouldShowPermanentDoubleCoinsOfferWindow(*persistentDataManager))
        Toggle(true, UnfoldSeconds);
}

}  // namespace Game::UI::Others
