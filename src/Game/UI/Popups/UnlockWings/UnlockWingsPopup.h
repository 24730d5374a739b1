#pragma once
// UnlockWingsPopup: while the engine tier is still low, offers the next engine tier (the wings)
// for a rewarded video, at most once per UTC day. It waits its turn in the popup queue, so it never
// overlaps the other offers; the gameplay handler pays the reward on onRVButtonRewardAction. The
// day is stored only when the player answers (video or close); a popup closed otherwise stores
// nothing. Closing hands the queue its turn back exactly once.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Game/Interfaces/IQueuedPanel.h"
#include "Halvorn/UIFramework/UIScreen.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Button;
}
namespace Halvorn::UIFramework {
class UIFrame;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::UI::Buttons::Others {
class RVButton;
}

namespace Game::UI::Popups::UnlockWings {

struct UnlockWingsPopupProperties : Halvorn::UIFramework::ScreenProperties {};

class UnlockWingsPopup
    : public Engine::Clonable<UnlockWingsPopup, Halvorn::UIFramework::UIScreen<UnlockWingsPopupProperties>>,
      public Interfaces::IQueuedPanel,
      public Engine::IInjectable {
public:
    static constexpr const char* LastShownDateKey = "UnlockWingsPanel_LastShownDate";
    static constexpr const char* DateFormat = "yyyy-MM-dd";

    /// The video was watched; the gameplay handler pays the engine tier and dismisses the popup.
    static inline Engine::Event<UnlockWingsPopup*> onRVButtonRewardAction;

    Engine::Ref<Buttons::Others::RVButton> rvButton;
    Engine::Ref<Engine::UI::Button> closeButton;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Halvorn::UIFramework::UIFrame* uiFrame = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

    // Queued panel.
    bool CanShow() override;
    void Show(std::function<void()> onClosed) override;
    std::string Key() const override { return "UnlockWings"; }
    int Priority() const override { return 10; }

    void OnClickDismiss();
    void CloseAndPersist() { OnClickDismiss(); }
    void SaveToday();
    void CloseOnly();
    void CanvasState(bool state);
    void OnGameplaySetup();
    void OnRewardAction();

    /// A "yyyy-MM-dd" date (digits and range checked); none for anything else.
    static std::optional<std::string> ParseDate(std::string_view text);
    /// Today's UTC date as "yyyy-MM-dd".
    static std::string TodayUtc();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void()> _onClosed;
    bool _listeningToSetup = false;
};

}  // namespace Game::UI::Popups::UnlockWings
