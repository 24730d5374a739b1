/*
 * Binds a panel's reward to exactly one payment route, the RVButton when there is one and
 * otherwise the plain button, and releases it again.
 */
#include "Game/Utils/LiveOps/RewardPayment.h"

#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/Utils/LiveOps/LiveOpsReports.h"
#include "engine/UI/Button.h"

namespace Game::Utils::LiveOps {

void RewardPayment::Bind(const Engine::Object* owner, Engine::UI::Button* plain,
                         UI::Buttons::Others::RVButton* rv, const std::string& placement,
                         std::function<void()> onPaid) {
    // The RVButton wins even when a plain button is also given; that one then stays unbound.
    if (rv != nullptr) {
        rv->rvType = placement;
        rv->rewardAction.Subscribe(owner, std::move(onPaid));
        return;
    }
    if (plain == nullptr) return;
    plain->onClick.Subscribe(owner, [placement, onPaid = std::move(onPaid)] {
        LiveOpsReports::ShowRewardedVideo(placement, onPaid);
    });
}

void RewardPayment::Unbind(const Engine::Object* owner, Engine::UI::Button* plain,
                           UI::Buttons::Others::RVButton* rv) {
    // Bind keeps no record of its choice, so both buttons are released.
    if (rv != nullptr) rv->rewardAction.Unsubscribe(owner);
    if (plain != nullptr) plain->onClick.Unsubscribe(owner);
}

}  // namespace Game::Utils::LiveOps
