/*
 * Fills a plane card from the active scene's level data, reusing HangarController's name helpers
 * so that the card and the hangar spell a plane's name alike. Without a scenes manager or level
 * data the card keeps what it showed before.
 */
#include "Game/UI/Hangar/CurrentPlaneDisplayer.h"

#include <string>

#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Universes/PlaneTopSpeeds.h"
#include "Game/UI/Hangar/HangarController.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Image.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::UI::Hangar {

void CurrentPlaneDisplayer::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
}

void CurrentPlaneDisplayer::OnEnable() {
    GameBehaviour::OnEnable();
    Refresh();
}

void CurrentPlaneDisplayer::Refresh() {
    auto level = scenesManager != nullptr ? scenesManager->GetActiveSceneLevelData() : nullptr;
    if (!level) return;
    if (auto* name = planeNameText.get())
        name->SetText(HangarController::SplitAtCapitals(HangarController::PlaneId(*level)));
    if (auto* speed = maxSpeedText.get()) {
        const int kmh = Managers::Universes::PlaneTopSpeeds::Get(level->GetPlane());
        // A speed of 0 or less counts as unknown and blanks the label rather than showing a
        // number.
        speed->SetText(kmh > 0 ? std::to_string(kmh) : std::string());
    }
    // When the library gives no sprite, the earlier picture stays.
    if (auto* image = planeImage.get())
        if (auto sprite = Engine::UI::SpriteLibrary::Get(level->Get3DPlaneSprite())) image->SetSprite(sprite);
}

}  // namespace Game::UI::Hangar
