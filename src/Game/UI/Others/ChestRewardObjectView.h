#pragma once
// ChestRewardObjectView: one reward bubble or row of a chest: a currency icon and "+amount".

#include "Game/qmr/CurrencyCatalog.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI

namespace Game::UI::Others {

class ChestRewardObjectView : public Engine::Behaviour, public Engine::IInjectable {
public:
    using CurrencyType = qmr::CurrencyCatalog::CurrencyType;

    Engine::Ref<Engine::UI::Image> icon;
    Engine::Ref<Engine::UI::Text> amountText;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    /// Injected; without one the icon keeps its picture.
    qmr::CurrencyCatalog* currencyCatalog = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    /// "+" and the amount in the short lettered form ("+1.5K").
    void Initialize(CurrencyType type, const Engine::BigInteger& amount);
    /// "+" and the amount in digits.
    void Initialize(CurrencyType type, int amount);

private:
    void SetIcon(CurrencyType type);
};

}  // namespace Game::UI::Others
