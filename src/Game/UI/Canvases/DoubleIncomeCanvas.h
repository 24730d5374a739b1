#pragma once
// DoubleIncomeCanvas: the income multiplier and its picture shown after a finished level: the
// current one ("x2.2" and the current income sprite), or the next one (twice the multiplier and
// the sprite after the current, the last sprite once the list runs out).

#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::Managers::Universes {
class IUniversesManager;
}

namespace Game::UI::Canvases {

class DoubleIncomeCanvas final : public Engine::Clonable<DoubleIncomeCanvas, Engine::Behaviour>,
                                 public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::Image> image;
    Engine::Ref<Engine::UI::Text> multText;

    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Managers::Universes::IUniversesManager* universesManager = nullptr;

    void SetCurrentGraphic();
    void SetNextGraphic();

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Paint(float multiplier, const std::string& sprite);
};

}  // namespace Game::UI::Canvases
