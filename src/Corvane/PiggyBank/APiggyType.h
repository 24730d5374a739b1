#pragma once
// APiggyType: one panel variant of the piggy bank (the gem and the gold panel are both
// GemPiggyBank with their own content).

#include <functional>

#include "Game/Core/GameBehaviour.h"

namespace Corvane::PiggyBank {

class APiggyType : public Game::Core::GameBehaviour {
public:
    virtual void Initialize(bool canRetrieveWithAd, std::function<void()> piggyAmountChanged) = 0;
    virtual void Show(std::function<void()> close, bool offer) = 0;
    /// The breaking animation of a bought bank worth amount (already credited).
    virtual void OpenPiggyBank(int amount) = 0;
    virtual void RVButtonRewardAction() = 0;
};

}  // namespace Corvane::PiggyBank
