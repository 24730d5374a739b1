/*
 * Presents the gem record on single elements, each at its own pace: the enabler polls in Update,
 * the image waits for the event, and the label is written once in Start.
 */
#include "Game/UI/Others/ABGemSelectors.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/GameObject.h"

namespace Game::UI::Others {

using Core::Config::ABConfigsHandler;

bool ABGemEnabler::ShouldBeActive(bool gemVariant, bool useGems) {
    // Equality serves both variants: a gem element (true) shows when useGems is true, a video one
    // (false) when it is false.
    return useGems == gemVariant;
}

void ABGemEnabler::Update() {
    // A shop element of another layout leaves before its object is touched; outside the shop the
    // index is ignored.
    if (isShop && indexShopVersion != ABConfigsHandler::shopConfig.indexShop) return;
    gameObject()->SetActive(ShouldBeActive(onGemEnable, ABConfigsHandler::gemConfig.useGems));
    if (isTripleCoinButton) gameObject()->SetActive(false);
}

void ABGemEnableImageSelector::Awake() {
    if (imageComponent.get() == nullptr) imageComponent = GetComponent<Engine::UI::Image>();
}

void ABGemEnableImageSelector::SubscribeToEvents() {
    ABConfigsHandler::onGemSettingEnabled.Subscribe(this, &ABGemEnableImageSelector::OnGemSettingEnabled);
}

void ABGemEnableImageSelector::UnsubscribeFromEvents() {
    ABConfigsHandler::onGemSettingEnabled.Unsubscribe(this, &ABGemEnableImageSelector::OnGemSettingEnabled);
}

void ABGemEnableImageSelector::OnGemSettingEnabled(bool enabled) {
    // Only the image is switched, so the object itself stays active.
    if (Engine::UI::Image* image = imageComponent.get()) image->SetEnabled(enabled == activeWhenGemEnabled);
}

void ABGemEnableTextSelecter::Awake() {
    if (text.get() == nullptr) text = GetComponent<Engine::UI::Text>();
}

void ABGemEnableTextSelecter::Start() {
    Engine::UI::Text* label = text.get();
    if (label == nullptr) return;
    label->SetText(ABConfigsHandler::gemConfig.useGems ? gemText : skipitText);
}

}  // namespace Game::UI::Others
