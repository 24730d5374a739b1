#include "Game/UI/Canvases/DoubleIncomeCanvas.h"

#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/UI/Buttons/Others/IncomeUpgradeButton.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Image.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::UI::Canvases {

void DoubleIncomeCanvas::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
    universesManager = resolver.Resolve<Managers::Universes::IUniversesManager>();
}

void DoubleIncomeCanvas::SetCurrentGraphic() {
    if (upgradesManager == nullptr) {
        Engine::Debug::LogWarning("[DoubleIncomeCanvas] no upgrades manager: the graphic stays as it is");
        return;
    }
    Paint(upgradesManager->GetCurrentIncomeMultiplier(), upgradesManager->GetCurrentIncomeUpgradeSprite());
}

void DoubleIncomeCanvas::SetNextGraphic() {
    if (upgradesManager == nullptr) {
        Engine::Debug::LogWarning("[DoubleIncomeCanvas] no upgrades manager: the graphic stays as it is");
        return;
    }
    // The manager gives the last sprite for an index past its list.
    Paint(upgradesManager->GetCurrentIncomeMultiplier() * 2.0f,
          upgradesManager->GetIncomeUpgradeSpriteWithIndex(
              upgradesManager->GetCurrentIncomeUpgradeSpriteIndex() + 1));
}

void DoubleIncomeCanvas::Paint(float multiplier, const std::string& sprite) {
    if (Engine::UI::Text* text = multText.get())
        text->SetText(Buttons::Others::IncomeUpgradeButton::MultiplierText(multiplier));
    Engine::UI::Image* picture = image.get();
    if (picture == nullptr || sprite.empty()) return;
    if (Engine::UI::SpriteLibrary::Has(sprite))
        picture->SetSprite(Engine::UI::SpriteLibrary::Get(sprite));
    else
        Engine::Debug::LogWarning("[DoubleIncomeCanvas] unknown income sprite " + sprite +
                                  ": the picture stays");
}

void DoubleIncomeCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(image);
    map.Remap(multText);
}

}  // namespace Game::UI::Canvases
