#pragma once
// DebugMenuSelectLevelButton: one level of the debug menu's list. A click makes that level's index
// the level counter (also a lower one) and goes to it.

#include <memory>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Game::Data {
class ILevelProgressSource;
class LevelData;
}  // namespace Game::Data
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace Game::UI::Buttons::Others {

class DebugMenuSelectLevelButton : public Engine::Clonable<DebugMenuSelectLevelButton, Core::GameBehaviour>,
                                   public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> levelNameText;
    std::shared_ptr<Data::LevelData> levelData;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Data::ILevelProgressSource* levelProgress = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;
    /// The label shows the level's name.
    void Setup(std::shared_ptr<Data::LevelData> level);
    void OnClick();

protected:
    void Start() override;
};

}  // namespace Game::UI::Buttons::Others
