#pragma once
// UpgradeCard: one card of the upgrades panel, selling the next level of its upgrade for coins.
// It shows the upgrade's level and price, lights one step icon per level bought in the current
// tier and is pressable only in Idle while no tier show plays. A card just bought with coins that
// cannot afford its next level may open its free-upgrade window, which offers the same level for
// a video or for gems; only the card last bought with coins may do so. A press the wallet does
// not cover buys nothing, reports "not_enough_coins" and shakes the card.

#include <memory>
#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/GameStates/GameState.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector3.h"
#include "engine/Tweening/Tween.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI
namespace Halvorn::UIFramework {
class UIFrame;
}
namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Core::GameStates {
class IGameStateMachine;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Analytics {
class MyAnalyticsManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::UI::Buttons::Others {
class GemButton;
class RVButton;
class UpgradeCardButton;
}  // namespace Game::UI::Buttons::Others

namespace Game::UI::Upgrades {
class UpgradeCardViewV2;
}

namespace Game::UI::Others {

class TierLevelIcon;

class UpgradeCard : public Core::GameBehaviour, public Engine::IInjectable {
public:
    using UpgradeType = Managers::Upgrades::UpgradeType;

    /// Raised when a card becomes the one last bought with coins.
    static inline Engine::Event<UpgradeCard*> onEnabledShouldCheckForEnableFreeUpgrade;
    /// The preferences key counting the cards' grants of a type on this device.
    static std::string UpgradeCountKey(UpgradeType type);
    static const char* TypeName(UpgradeType type);

    UpgradeType upgradeType = UpgradeType::Slingshot;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Transform> tierLevelIconsParent;
    Engine::Ref<Engine::GameObject> freeUpgradeWindow;
    Engine::Ref<Buttons::Others::UpgradeCardButton> upgradeCardButton;
    Engine::Ref<Buttons::Others::RVButton> rvButton;
    Engine::Ref<Buttons::Others::GemButton> gemButton;
    bool isNewUi = false;
    Engine::Ref<Engine::UI::Image> backgroundImage;
    // The look: level and price texts, and the group dimmed while the card is not pressable.
    Engine::Ref<Engine::UI::Text> levelText;
    Engine::Ref<Engine::UI::Text> priceText;
    /// The V2 look: the price sits on this button, greyed (price in white) while the wallet does
    /// not cover it; without it the price itself reads red.
    Engine::Ref<Engine::UI::Image> upgradeButtonImage;
    Engine::Color upgradeButtonColor = Engine::Color(0.3f, 0.78f, 0.32f, 1.0f);
    Engine::Color upgradeButtonGreyColor = Engine::Color(0.55f, 0.58f, 0.62f, 1.0f);
    Engine::Ref<Engine::UI::CanvasGroup> upgradeWindowCanvasGroup;
    /// The improved look; when set it draws the level, price and state.
    Engine::Ref<Upgrades::UpgradeCardViewV2> viewV2;

    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;
    Managers::Analytics::MyAnalyticsManager* myAnalyticsManager = nullptr;
    Core::GameStates::IGameStateMachine* gameStateMachine = nullptr;
    Halvorn::UIFramework::UIFrame* uiFrame = nullptr;
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    bool IsMaxed() const { return _isMaxed; }
    bool FreeUpgradeIsEnabled() const;
    /// The window is open, or the coins cover the price.
    bool CanBuyUpgrade() const;
    bool HasEnoughCoinsForUpgrade() const;
    bool IsPressable() const { return _pressable; }
    bool ShouldCheckForEnableFreeUpgrade() const { return _shouldCheckForEnableFreeUpgrade; }
    const std::vector<TierLevelIcon*>& TierLevelIcons() const { return _tierLevelIconsList; }

    /// Window closed, gem price back to its start, card redrawn.
    void ResetCard();
    /// Max rule, window rule, buttons, pressable rule, tier icons and the texts.
    void UpdateCard();
    void UpdatePressable();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void OnCardButtonPressed(Buttons::Others::UpgradeCardButton* pressed);
    void OnOtherCardMarked(UpgradeCard* card);
    void OnTierSequence(bool playing);
    void OnGameStateChanged(Core::GameStates::GameState, Core::GameStates::GameState);
    void OnRVReward();
    void OnGemReward();
    void ToggleFreeUpgrade(bool on);
    bool AnyUpgradeButtonHasEnabledFreeUpgrade() const;
    void BuyWithCoins();
    void GetUpgrade();
    void UpdateTierIcons();
    void UpdateView();
    void TogglePressable(bool pressable);
    void Shake();
    void ShowToast(const std::string& key);

    bool _hasUsedRVFreeUpgrade = false;
    bool _hasEnabledFreeUpgrade = false;
    bool _shouldCheckForEnableFreeUpgrade = false;
    std::vector<TierLevelIcon*> _tierLevelIconsList;
    bool _isInitialized = false;
    bool _isUpgradeSequencePlaying = false;
    bool _isMaxed = false;
    bool _pressable = false;
    bool _subscribed = false;
    Engine::Vector3 _initialPosition;
    Engine::Tweening::Tween _fade;
    Engine::Tweening::Tween _shake;
};

}  // namespace Game::UI::Others
