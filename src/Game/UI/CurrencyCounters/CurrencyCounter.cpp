/*
 * Shows an amount and, beside it, a label with the running sum of recent changes. Each change
 * restarts the label routine, and the sum lives in a field outside it, so it survives the restart
 * and is cleared when a routine runs to its end. Tweens are killed before new ones start on the
 * same target.
 */
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"

#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"

namespace Game::UI::CurrencyCounters {

namespace Ext = Utils::Others::Extensions;
using Engine::Tweening::Tweens;

void CurrencyCounter::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

void CurrencyCounter::SetText(const Engine::BigInteger& amount, bool playTween) {
    Engine::UI::Text* label = text.get();
    if (label == nullptr) return;
    label->SetText(Ext::ToStringWithLetter(amount));
    if (playTween) {
        // Ends a punch still running, so quick changes do not stack two tweens on one scale.
        Tweens::Kill(label->transform());
        Ext::DoPunchSequence(label->transform(), 0.25f, 0.2f);
    }
}

void CurrencyCounter::OnCurrencyAmountChanged(const Engine::BigInteger& previous,
                                              const Engine::BigInteger& amount) {
    SetText(amount, true);
    ShowCurrencyChangeLabel(amount - previous);
    if (audioManager != nullptr) audioManager->PlaySound("Collect3", 1.0f, false);
}

void CurrencyCounter::ShowCurrencyChangeLabel(const Engine::BigInteger& change) {
    // Stopping the old routine before its last line is what preserves the sum for the new one.
    StopRoutine(_labelRoutine);
    _labelRoutine = {};
    if (!isActiveAndEnabled()) {
        // A hidden counter only keeps the sum, as the label would have shown it.
        _currencyChangeCounter += change;
        return;
    }
    _labelRoutine = StartRoutine(ChangeLabelRoutine(change));
}

Engine::Routine CurrencyCounter::ChangeLabelRoutine(Engine::BigInteger change) {
    Engine::UI::CanvasGroup* group = currencyChangeLabelCanvasGroup.get();
    Engine::UI::Text* label = currencyChangeLabelText.get();
    if (group != nullptr) {
        group->gameObject()->SetActive(true);
        // Stopping the routine does not by itself end its fade tween, which would pull the alpha
        // back down.
        Tweens::Kill(group);
        group->SetAlpha(1.0f);
    }
    _currencyChangeCounter += change;
    if (label != nullptr) {
        const bool negative = _currencyChangeCounter < 0;
        // The sign is split off so the formatter gets a magnitude: -1500 becomes "-" plus the text
        // for 1500. A sum of zero takes the plus sign.
        const Engine::BigInteger magnitude = negative ? -_currencyChangeCounter : _currencyChangeCounter;
        label->SetText(std::string(negative ? "-" : "+") + Ext::ToStringWithLetter(magnitude));
        Tweens::Kill(label->transform());
        Ext::DoPunchSequence(label->transform(), 0.25f, 0.2f);
    }
    co_await Engine::WaitForSeconds(1.0f);
    if (group != nullptr) {
        auto fade = Tweens::Fade(group, 0.0f, 1.0f).SetLink(group->gameObject());
        co_await fade.WaitForCompletion();
        group->gameObject()->SetActive(false);
    }
    // Reached when no further change arrived during the wait and the fade.
    _currencyChangeCounter = 0;
}

void CurrencyCounter::Fade(bool on) {
    Engine::UI::CanvasGroup* group = canvasGroup.get();
    if (group == nullptr) return;
    Tweens::Kill(group);
    // The callback may come after the counter is destroyed, so it checks a Ref. The event is
    // static: listeners must compare the counter they receive.
    Engine::Ref<CurrencyCounter> self(this);
    Tweens::Fade(group, on ? 1.0f : 0.0f, 0.5f).SetLink(gameObject()).OnComplete([self, on] {
        if (CurrencyCounter* c = self.get()) onFinishedFading.Invoke(c, on);
    });
}

void CurrencyCounter::OnCloned(const Engine::CloneMap& map) {
    map.Remap(canvasGroup);
    map.Remap(text);
    map.Remap(currencyChangeLabelCanvasGroup);
    map.Remap(currencyChangeLabelText);
    // A clone must not hold the source's routine or inherit its unfinished sum.
    _labelRoutine = {};
    _currencyChangeCounter = 0;
}

}  // namespace Game::UI::CurrencyCounters
