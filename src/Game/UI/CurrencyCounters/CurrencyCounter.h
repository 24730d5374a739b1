#pragma once
// CurrencyCounter: the widget of every wallet display. It shows an amount ("12.3K"), punches it
// on a change, plays "Collect3" and shows a signed change label that sums the changes arriving
// while it is up ("+500", then "+400" after a change of -100), fades out 1 s after the last change
// and then forgets the sum. Fade tweens the whole counter in or out.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}

namespace Game::UI::CurrencyCounters {

class CurrencyCounter : public Engine::Clonable<CurrencyCounter, Core::GameBehaviour>,
                        public Engine::IInjectable {
public:
    /// A fade of any counter completed (the counter, faded in).
    static inline Engine::Event<CurrencyCounter*, bool> onFinishedFading;

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Text> text;
    Engine::Ref<Engine::UI::CanvasGroup> currencyChangeLabelCanvasGroup;
    Engine::Ref<Engine::UI::Text> currencyChangeLabelText;
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    void SetText(const Engine::BigInteger& amount, bool playTween);
    void OnCurrencyAmountChanged(const Engine::BigInteger& previous, const Engine::BigInteger& amount);
    void ShowCurrencyChangeLabel(const Engine::BigInteger& change);
    void Fade(bool on);

    const Engine::BigInteger& currencyChangeCounter() const { return _currencyChangeCounter; }

    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Routine ChangeLabelRoutine(Engine::BigInteger change);

    Engine::Coroutine _labelRoutine;
    Engine::BigInteger _currencyChangeCounter;
};

}  // namespace Game::UI::CurrencyCounters
