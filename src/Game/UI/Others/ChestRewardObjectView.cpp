/*
 * Fills one reward bubble or row. Both Initialize overloads set the currency's picture first and
 * then write the amount behind a plus sign. Injection has to come before either of them, because
 * the picture is looked up in the injected catalogue.
 */
#include "Game/UI/Others/ChestRewardObjectView.h"

#include <string>

#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Game::UI::Others {

void ChestRewardObjectView::Inject(Engine::Resolver& resolver) {
    currencyCatalog = resolver.Resolve<qmr::CurrencyCatalog>();
}

void ChestRewardObjectView::SetIcon(CurrencyType type) {
    Engine::UI::Image* image = icon.get();
    if (image == nullptr || currencyCatalog == nullptr) return;
    // A currency without a sprite in the catalogue leaves the current picture in place.
    if (auto sprite = currencyCatalog->GetSprite(type)) image->SetSprite(sprite);
}

void ChestRewardObjectView::Initialize(CurrencyType type, const Engine::BigInteger& amount) {
    SetIcon(type);
    if (Engine::UI::Text* text = amountText.get())
        text->SetText("+" + Utils::Others::Extensions::ToStringWithLetter(amount));
}

void ChestRewardObjectView::Initialize(CurrencyType type, int amount) {
    SetIcon(type);
    if (Engine::UI::Text* text = amountText.get()) text->SetText("+" + std::to_string(amount));
}

}  // namespace Game::UI::Others
