#pragma once
// VIPLevelsMenuSelectLevelButton: one VIP level in the VIP menu. It shows how far the player got
// (best distance over endDistance) and, pressed by a VIP player, fades out and loads the level,
// remembering the regular level to come back to. For a player who is not VIP it is locked: a
// press shakes it and opens the VIP offer instead.

#include <memory>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Tweening/Tween.h"

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI
namespace Game::Data {
class LevelData;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Transitions {
class ITransitionsManager;
}
namespace Game::Shop {
class VIPController;
}

namespace Game::qmr {

class VIPLevelsMenuSelectLevelButton
    : public Engine::Clonable<VIPLevelsMenuSelectLevelButton, Core::GameBehaviour>,
      public Engine::IInjectable {
public:
    /// A VIP level was chosen: every VIP level button stops taking presses.
    static inline Engine::Event<> onPressed;

    Managers::Transitions::ITransitionsManager* transitionsManager = nullptr;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    std::shared_ptr<Data::LevelData> levelData;
    Engine::Ref<Engine::UI::Button> button;
    /// A filled image: its fill is the share of endDistance reached.
    Engine::Ref<Engine::UI::Image> progressionScrollbar;
    Engine::Ref<Engine::UI::Text> scrollbarPercentTxt;
    /// Metres that count as 100 %.
    float endDistance = 1000.0f;
    /// Shown while the button is locked.
    Engine::Ref<Engine::GameObject> lockIcon;
    /// Who says whether the player is VIP (none: never locked).
    Engine::Ref<Shop::VIPController> vipController;

    VIPLevelsMenuSelectLevelButton() = default;
    VIPLevelsMenuSelectLevelButton(const VIPLevelsMenuSelectLevelButton& other);
    void Inject(Engine::Resolver& resolver) override;

    /// Progression from the saved best distance, the lock, and interactable again.
    void Setup();
    void SetLevelProgression(float distance);
    void ToggleInteractable(bool state);
    bool IsLocked() const;
    /// What a click does.
    void OnClick();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine GoToLevelRoutine();

    Engine::Tweening::Tween _shake;
};

}  // namespace Game::qmr
