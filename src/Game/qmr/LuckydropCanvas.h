#pragma once
// LuckydropCanvas: the lucky drop's queued panel. It offers the income multiplier x the record's
// earnings factor in coins (halves rounded to even), claimed by a rewarded video; the claim raises
// onClaimLuckydropReward, which the gameplay handler pays.

#include <functional>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Interfaces/IQueuedPanel.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine::UI
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}

namespace Game::UI::Buttons::Others {
class RVButton;
}

namespace Game::qmr {

class LuckydropCanvas : public Core::GameBehaviour,
                        public Interfaces::IQueuedPanel,
                        public Engine::IInjectable {
public:
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Button> rvButton;
    /// The video payment on rvButton (none: the press plays the video itself).
    Engine::Ref<::Game::UI::Buttons::Others::RVButton> rvPayment;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Text> amountTxt;
    Engine::BigInteger earnings;

    /// The coins to pay.
    static inline Engine::Event<int> onClaimLuckydropReward;
    /// income x factor in single precision, halves to the even neighbour.
    static Engine::BigInteger ComputeEarnings(float incomeMultiplier, int earningsMultiplier);

    void Inject(Engine::Resolver& resolver) override;
    void Show(std::function<void()> onClosed) override;
    bool CanShow() override;
    std::string Key() const override { return "LuckyDrop"; }

    void OpenPanel();
    void ClosePanel();
    void GetReward();
    bool IsOpen() const { return _open; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void()> onClose;
    bool _open = false;
};

}  // namespace Game::qmr
