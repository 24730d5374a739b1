#pragma once
// IncomeUpgradeButton: the income card's companion. It shows the income multiplier ("x2.5") and
// the tier's income picture on the card, punches the label on every income level, and on the
// first level of a new tier plays a short show: the label jumps a little, a "+1.8" label pops out
// of its point and flies into it, and the label lands on the new multiplier. The card and the tap
// to fly wait for the show through IncomeTierUpgradedSignal (true at its start, false at its end).

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::UI {
class Text;
}
namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::UI::Others {
class UpgradeCard;
}

namespace Game::UI::Buttons::Others {

class IncomeUpgradeButton : public Core::GameBehaviour, public Engine::IInjectable {
public:
    enum class MultiplierLabelTextAnimationType { None = 0, Punch = 1, ElasticPunchIn = 2 };

    /// The income card, whose background image shows the tier's picture.
    Engine::Ref<UI::Others::UpgradeCard> upgradeButton;
    Engine::Ref<Engine::UI::Text> multiplierLabelText;
    /// An inactive label copied for each flying increment.
    Engine::Ref<Engine::GameObject> newTierMultiplierIncreaseLabelTemplate;
    Engine::Ref<Engine::Transform> createNewTierMultiplierIncreaseLabelPoint;

    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    /// "x" and the multiplier text (12345 reads "x12.3K").
    static std::string MultiplierText(float multiplier);
    /// The flying increment: rounded to one decimal, halves to even.
    static float RoundedIncrement(float increment);

    void Inject(Engine::Resolver& resolver) override;

    void UpdateMultiplierLabel(MultiplierLabelTextAnimationType kind);
    void SetMultiplierLabel(float multiplier, MultiplierLabelTextAnimationType kind);
    void UpdateBackgroundImage();
    bool IsPlayingNewTier() const { return _playing; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpgradeLevelChanged(Managers::Upgrades::UpgradeType type);
    Engine::Routine NewTierRoutine();
    Engine::Routine IncrementRoutine(float increment);
    void EndNewTier();
    void ClearFlyingLabels();

    Engine::Coroutine _newTier;
    bool _playing = false;
    bool _listening = false;
};

}  // namespace Game::UI::Buttons::Others
