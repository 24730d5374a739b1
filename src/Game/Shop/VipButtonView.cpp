/*
 * Writes the store's prices into one layout's three labels and points those labels at the right
 * objects after cloning.
 */
#include "Game/Shop/VipButtonView.h"

#include "engine/Core/Debug.h"

namespace Game::Shop {

namespace {

void Show(const Engine::Ref<Engine::UI::Text>& label, const std::string& price, const std::string& suffix) {
    Engine::UI::Text* text = label.get();
    if (text == nullptr) return;
    // An empty price would leave a bare suffix such as " / month", so the existing text is kept
    // and a warning logged.
    if (price.empty()) {
        Engine::Debug::LogWarning("[VIP] the store has no price for a VIP subscription; its label stays");
        return;
    }
    text->SetText(price + suffix);
}

}  // namespace

void VipButtonView::SetPrices(const std::string& yearly, const std::string& monthly,
                              const std::string& weekly) {
    Show(yearlyPrice, yearly, yearText);
    Show(monthlyPrice, monthly, monthTetx);
    Show(weeklyPrice, weekly, weekText);
}

// Only the label references need remapping; the suffixes are plain strings.
void VipButtonView::OnCloned(const Engine::CloneMap& map) {
    map.Remap(yearlyPrice);
    map.Remap(monthlyPrice);
    map.Remap(weeklyPrice);
}

}  // namespace Game::Shop
