#pragma once
// LikeUsCanvas: the "do you like the game?" prompt. It shows at most once per scene, when the
// engine tier-upgrade sequence ends on the first level of its list with the engine at tier 2;
// "yes" opens the store rating dialog.

#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"

namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}

namespace Game::UI::Canvases {

class LikeUsCanvas : public Engine::Clonable<LikeUsCanvas, Engine::Behaviour>, public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::Button> yesButton;
    Engine::Ref<Engine::UI::Button> noButton;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    void ShowLikeUsCanvas();
    void HideLikeUsCanvas();
    void OnButtonClicked(const std::string& answer);
    void OpenRateBox(const std::string& titleString, const std::string& messageString);
    bool IsShown() const;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPlaneTierUpgraded(bool active);

    bool _listening = false;
};

}  // namespace Game::UI::Canvases
