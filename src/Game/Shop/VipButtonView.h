#pragma once
// VipButtonView: one layout of the VIP offer's three subscription buttons (one of them
// highlighted). It holds the price labels, each showing the store's localised price followed by
// its suffix ("$7.99" + " / month").

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Text.h"

namespace Game::Shop {

class VipButtonView : public Engine::Clonable<VipButtonView, Engine::Component> {
public:
    Engine::Ref<Engine::UI::Text> yearlyPrice;
    Engine::Ref<Engine::UI::Text> monthlyPrice;
    Engine::Ref<Engine::UI::Text> weeklyPrice;
    std::string yearText;
    std::string monthTetx;
    std::string weekText;

    /// Each label reads its price and suffix; a price the store does not know leaves the label.
    void SetPrices(const std::string& yearly, const std::string& monthly, const std::string& weekly);
    void OnCloned(const Engine::CloneMap& map) override;
};

}  // namespace Game::Shop
