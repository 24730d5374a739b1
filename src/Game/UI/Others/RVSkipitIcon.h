#pragma once
// RVSkipitIcon: the skipit badge on a video button. It shows exactly when the game runs without
// gems and the player holds a skipit; when its own button spends one, it grows and fades away in
// 0.5 s, raises onFinishedDisappearing and is gone.

#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/PersistentData/SpecialCurrency.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"
#include "engine/UI/Image.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::UI::Buttons::Others {
class RVButton;
}

namespace Game::UI::Others {

class RVSkipitIcon : public Engine::Clonable<RVSkipitIcon, Core::GameBehaviour>, public Engine::IInjectable {
public:
    static inline Engine::Event<RVSkipitIcon*> onFinishedDisappearing;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<Buttons::Others::RVButton> rvButton;
    Engine::Ref<Engine::UI::Image> skipitImage;

    void Inject(Engine::Resolver& resolver) override;
    /// The show rule, now.
    void Refresh();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnSpecialCurrencyAmountChanged(const Engine::BigInteger& previous, const Engine::BigInteger& amount,
                                        Managers::SpecialCurrency currency);
    void OnUsedSkipit(Buttons::Others::RVButton* button);

    bool _subscribed = false;
    bool _disappearing = false;
};

}  // namespace Game::UI::Others
