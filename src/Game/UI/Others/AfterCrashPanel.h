#pragma once
// AfterCrashPanel: what a crashed flight earned (coins, distance, income and gate multipliers,
// other bonuses) and the buttons that take the coins. The panel only presents: the gameplay handler
// computes the payout, shows and hides the panel and pays what the player chose. A level carries
// several variants; the version-1 one carries the permanent-double-coins offer, one with an arrow
// animation is the multiply layout.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Engine {
class Animation;
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::UI {
class Button;
class CanvasGroup;
class HorizontalOrVerticalLayoutGroup;
class Image;
class Sprite;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::Features::Collectibles {
class ICollectibleManager;
}
namespace Game::UI::Buttons::Others {
class MultiplyCoinsButton;
}

namespace Game::UI::Others {

class CrashPanelProgressBar;

class AfterCrashPanel : public Engine::Clonable<AfterCrashPanel, Core::GameBehaviour>,
                        public Engine::IInjectable,
                        public Core::IEventSubscriberDeclarator {
public:
    using SpritePtr = std::shared_ptr<Engine::UI::Sprite>;

    static inline Engine::Event<> onAboutToHide;

    // Injected.
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Features::Collectibles::ICollectibleManager* collectibleManager = nullptr;

    bool isPanelVersion1 = false;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Text> coinText;
    Engine::Ref<Engine::GameObject> multiplicatorContainer;
    Engine::Ref<Engine::UI::Text> multiplicatorText;
    Engine::Ref<Engine::UI::Image> coinImage;
    Engine::Ref<Engine::UI::Image> backgroundImage;
    SpritePtr withPermanentDoubleCoinsOfferWindowBackgorundSprite;
    SpritePtr withoutPermanentDoubleCoinsOfferWindowBackgorundSprite;
    Engine::Ref<Engine::GameObject> defaultButtonsContainer;
    Engine::Ref<Engine::UI::Button> collectX2Button;
    /// The offer strip's object (its behaviour belongs to the offers screens).
    Engine::Ref<Engine::GameObject> permanentDoubleCoinsOfferWindow;
    /// One picture, or four by amount.
    std::vector<SpritePtr> coinSprites;
    Engine::Ref<Engine::UI::Image> planeImage;
    Engine::Ref<Engine::UI::Text> distanceReachedTxt;
    Engine::Ref<Engine::UI::Text> multiplierTxt;
    Engine::Ref<Engine::UI::Text> x2Txt;
    Engine::Ref<Engine::UI::Text> otherBonusesTxt;
    Engine::Ref<Engine::Animation> arrowAnimation;
    Engine::Ref<Engine::Transform> arrowUI;
    float maxAngleRotation = 15.0f;
    float boost_amount = 1.0f;
    bool powerbar_stopped = false;
    Engine::Ref<Buttons::Others::MultiplyCoinsButton> multiplyCoinsButton;
    Engine::Ref<Engine::UI::HorizontalOrVerticalLayoutGroup> buttonsLayout;
    Engine::Ref<Engine::UI::Image> rvButton;
    Engine::Ref<Engine::UI::Image> continueButton;
    Engine::Ref<Engine::UI::Text> rvText;
    Engine::Ref<Engine::UI::Text> continueText;
    Engine::BigInteger coinAmount;
    /// The level's bar on this layout (optional), fed on Show from the two sources: the flight's
    /// progress in [0, 1] and the finish line's distance in metres.
    Engine::Ref<CrashPanelProgressBar> progressBar;
    std::function<float()> progressSource;
    std::function<float()> finishLineDistanceSource;

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    /// The gameplay handler's call once the crash payout is known.
    void Show(const Engine::BigInteger& coinsAmount, int flightDistance, bool reachedNewRecord,
              float gateCountMultiplicator);
    /// The coins shown and the buttons standing, for the log.
    std::string ShownText() const;
    void Hide();
    bool isShown() const { return _shown; }
    /// The panel's buttons take presses (the handler closes them while it pays).
    void ToggleInteractable(bool on);

    void SetupMultiplicators(float gateCountMultiplicator);
    void SetupCoins(const Engine::BigInteger& amount);
    void ShowCoinsImage();
    void SetupTexts(int flightDistance, bool reachedNewRecord);
    void UpdatePermanentDoubleCoinsRelatedSettings();
    float GetArrowCenteredValue() const;
    SpritePtr GetCoinSpriteForCoinsAmount(const Engine::BigInteger& amount) const;

    // ---- the rules, for the builders and tests ----------------------------------------------------
    /// The gate multiplier's text; red when it divides.
    static std::string MultiplicatorText(float m, bool* divides);
    /// The shown income multiplier ("X2.7") from the upgrades' b and the active offer's extra.
    static std::string IncomeMultiplierText(float b, bool offerActive, float offerMultiplier);
    /// The multiplier under an arrow turned angleDegrees about z.
    static float ArrowValue(float angleDegrees, float maxAngle);
    /// boost x amount rounded halves to even, at full precision.
    static Engine::BigInteger MultipliedAmount(float boost, const Engine::BigInteger& amount);
    /// Index into a sprite list of count entries for amount (0 with fewer than two).
    static int CoinSpriteIndex(const Engine::BigInteger& amount, int count);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void Update() override;

private:
    void OnHasPermanentDoubleCoinsChanged(bool owned);
    void OnMultiplyCoinsButtonRVButtonRewardAction(Buttons::Others::MultiplyCoinsButton* button);

    bool _shown = false;
    bool _subscribed = false;
};

}  // namespace Game::UI::Others
