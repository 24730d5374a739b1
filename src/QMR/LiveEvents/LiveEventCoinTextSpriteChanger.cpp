/*
 * Picks one coin sprite at Start and gives it to ReplaceSprite, which builds a new one-sprite
 * sheet for the label. The choice is made once, so a later change of the event data does not reach
 * the label by itself. Where no sprite can be chosen, the label keeps the sheet it had.
 */
#include "QMR/LiveEvents/LiveEventCoinTextSpriteChanger.h"

#include "Game/Data/Others/LiveEventData.h"
#include "Game/Managers/LiveEvent/ILiveEventManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/SpriteAsset.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace QMR::LiveEvents {

void LiveEventCoinTextSpriteChanger::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Game::Managers::Scenes::IScenesManager>();
    liveEventManager = resolver.Resolve<Game::Managers::LiveEvent::ILiveEventManager>();
}

void LiveEventCoinTextSpriteChanger::Start() {
    const bool eventLevel = scenesManager != nullptr && scenesManager->ActiveSceneIsEventLevel();
    if (!eventLevel) {
        if (coin) ReplaceSprite(coin, coin->name);
        return;
    }
    auto* data = liveEventManager != nullptr && liveEventManager->EventDataFound()
                     ? liveEventManager->LiveEventData()
                     : nullptr;
    // Without event data or a custom coin the label's sheet is left alone; the regular coin is not
    // put in here.
    if (data == nullptr || !data->useCustomCoinSprite) return;
    auto sprite = Engine::UI::SpriteLibrary::Get(data->customCoinSprite);
    if (!sprite) {
        Engine::Debug::LogWarning("[LiveEvent] no sprite \"" + data->customCoinSprite +
                                  "\" for the event coin");
        return;
    }
    ReplaceSprite(sprite, data->customCoinSprite);
}

void LiveEventCoinTextSpriteChanger::ReplaceSprite(std::shared_ptr<Engine::UI::Sprite> sprite,
                                                   const std::string& spriteName) {
    auto* label = labelText.get();
    if (label == nullptr || !sprite) return;
    // Only the name is taken from the current sheet: "Icons" with sprite "pumpkin" gives "Icons
    // (pumpkin)". Its sprites are not carried over, so the new one sits at index 0.
    const Engine::UI::SpriteAsset* current =
        label->spriteAsset() ? label->spriteAsset().get() : Engine::UI::SpriteAsset::defaultAsset().get();
    auto copy = std::make_shared<Engine::UI::SpriteAsset>();
    copy->name = (current != nullptr ? current->name : std::string("Sprites")) + " (" + spriteName + ")";
    copy->sprites.push_back(std::move(sprite));
    label->SetSpriteAsset(std::move(copy));
}

}  // namespace QMR::LiveEvents
