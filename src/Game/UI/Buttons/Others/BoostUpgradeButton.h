#pragma once
// BoostUpgradeButton: what the rocket and golden-wings buy buttons share: a click pays with a
// rewarded video (an interstitial when none is ready) and, when it was watched, grants one level
// of the boost on the current level and announces it. Coins never pay for it. The button shows the
// boost's level ("LVL 1" for level 0) or, while locked (-1), a lock and the unlock text; after a
// video purchase it punches, dims and takes no more presses until the next level load.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Color.h"
#include "engine/UI/Button.h"

namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Analytics {
class MyAnalyticsManager;
}

namespace Game::UI::Buttons::Others {

class GemButton;

class BoostUpgradeButton : public Core::GameBehaviour,
                           public Core::IEventSubscriberDeclarator,
                           public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::Button> button;
    // The look (each optional).
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Text> levelText;
    Engine::Ref<Engine::UI::Text> buttonText;
    Engine::Ref<Engine::UI::Image> lockIconImage;
    Engine::Ref<Engine::UI::Image> iconImage;
    Engine::Ref<Engine::UI::Image> buttonShineImage;
    /// Pays with gems when gemConfig.useGems; the video strip shows otherwise.
    Engine::Ref<GemButton> gemButton;
    Engine::Ref<Engine::GameObject> videoStripObject;
    Engine::Color iconLockedColor = Engine::Color(0.35f, 0.35f, 0.4f, 1.0f);
    /// Not owned; from the container.
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Analytics::MyAnalyticsManager* myAnalyticsManager = nullptr;

    BoostUpgradeButton() = default;
    BoostUpgradeButton(const BoostUpgradeButton& other)
        : Core::GameBehaviour(other),
          Core::IEventSubscriberDeclarator(other),
          Engine::IInjectable(other),
          button(other.button),
          canvasGroup(other.canvasGroup),
          levelText(other.levelText),
          buttonText(other.buttonText),
          lockIconImage(other.lockIconImage),
          iconImage(other.iconImage),
          buttonShineImage(other.buttonShineImage),
          gemButton(other.gemButton),
          videoStripObject(other.videoStripObject),
          iconLockedColor(other.iconLockedColor) {}

    /// "LVL {level + 1}".
    static std::string LevelText(int level);
    /// The player's "Capital.Unlock" while locked, else "Capital.Upgrade".
    static std::string BuyText(bool locked);
    /// One video purchase per level load: false after it (gems keep it true).
    bool CanUpgrade() const { return _canUpgrade; }
    bool IsLocked() const { return _isLocked; }
    /// Level text, lock and buy text from the save game.
    void UpdateView();

    /// The click: asks for a video; the level is granted (and reported) when it was watched.
    virtual void OnClicked();
    /// Grants one level on the current level (from locked -1 that unlocks at 0) and announces it.
    void GrantUpgrade();
    /// The analytics of a level paid by video: +1 rocket at RocketRV, or golden wings at
    /// GoldenWingsRV.
    void ReportVideoPurchase();
    /// After the gem button took its price: grant, then report the boost and the gems spent.
    void OnGemsPaid();
    /// The gem button when gems pay, else the video strip; the rocket's gem price follows its level.
    void SetBuyButtonType();
    /// A video was watched to its end: grant the level and report it.
    void OnVideoWatched();

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    virtual Managers::Upgrades::UpgradeType Type() const = 0;
    virtual void AnnounceUpgrade() = 0;
    /// The gem price this widget sets when it starts; 0 leaves the gem button's own price.
    virtual int StartingGemPrice(int /*level*/) const { return 0; }
    // What the look shows; the widget's own fields paint it unless a subclass has views of its own.
    /// The level (locked below 0), the lock and the buy text.
    virtual void ShowLevel(int level, bool locked);
    /// Which payment shows: the gem strip or the video strip.
    virtual void ShowBuyButtons(bool gems);
    /// After a purchase: usable again (gems) or dimmed until the next level load.
    virtual void ShowInteractable(bool on);
    /// After a level was granted, once the rest of the look is up to date.
    virtual void OnUpgradedView() {}
    /// No video or stand-in could be shown for a press.
    virtual void OnVideoUnavailable() {}

    void Start() override;

private:
    Engine::Subscription _click;
    bool _canUpgrade = true;
    bool _isLocked = true;
    bool _listening = false;
    bool _gemListening = false;
};

}  // namespace Game::UI::Buttons::Others
