#pragma once
// CurrencyCollectible: a coin hanging in the air. When the plane touches it (the plane names the
// pickup in onTouchedCurrencyCollectible) its value goes straight to the wallet, saved, and is
// reported to analytics; the pickup then goes. It does nothing per frame while it waits.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Objects {
class CurrencyObject;
}
namespace Game::Objects::Others::Seams {
class IItemTransactionReporter;
}

namespace Game::Objects::Others {

class CurrencyCollectible : public Engine::Clonable<CurrencyCollectible, Core::GameBehaviour>,
                            public Engine::IInjectable {
public:
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;
    Seams::IItemTransactionReporter* myAnalyticsManager = nullptr;

    /// The coin visual hangs below it.
    Engine::Ref<Engine::Transform> currencyObjectParent;
    /// The first coin visual below the pickup (looked up at creation and after Setup).
    Engine::Ref<CurrencyObject> currencyObject;
    /// Kept inactive; a copy bursts where the coin was taken.
    Engine::Ref<Engine::GameObject> particleEffect;

    /// A coin was collected (the gameplay handler shows the coin counter).
    static inline Engine::Event<> onCollected;

    /// Replaces the visual with one built from coinTemplate; an unknown template is logged and
    /// the pickup keeps its visual.
    void Setup(const Engine::Template& coinTemplate);
    /// Credits the coin's value, saves, reports it and removes the pickup; once.
    void Collect();
    /// The coin's value (0 without a visual).
    Engine::BigInteger Value() const;
    bool collected() const { return _collected; }

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTouched(CurrencyCollectible* pickup);

    bool _collected = false;
};

/// Seconds a pickup's burst lives at most.
inline constexpr float kParticleEffectSeconds = 2.0f;
/// Coin bursts made ready at load: a row of coins flown through in well under the life of one.
inline constexpr int kCoinBurstsAhead = 12;
/// Ring bursts made ready at load.
inline constexpr int kRingBurstsAhead = 3;

}  // namespace Game::Objects::Others
