#pragma once
// LevelWindow: one level on the universes map. Layout 0 knows only locked or reached; layout 1
// knows whether its level is behind (-1), at (0) or ahead of (1) the active level and shows the
// active level's progress. The state is computed at Setup and afterwards changed only by the
// map's unlock sequence.
//
// UI images carry no materials here: the "materials" of the depth and face images are the tints
// they are drawn with.

#include <memory>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Data/LevelData.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Color.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Universes {
class IUniversesManager;
}

namespace Game::UI::Others {

class LevelWindow : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::Text> speedText;
    Engine::Ref<Engine::UI::Text> planeNameText;
    /// Optional: the level's number on the window.
    Engine::Ref<Engine::UI::Text> levelNumberText;
    std::vector<Engine::Ref<Engine::GameObject>> onLockedContent;
    std::vector<Engine::Ref<Engine::GameObject>> onUnlockedContent;
    Engine::Ref<Engine::UI::Image> depthImage;
    Engine::Ref<Engine::UI::Image> faceImage;
    Engine::Ref<Engine::UI::Image> planeImage;
    Engine::Color lockedDepthMaterial{0.25f, 0.27f, 0.32f, 1.0f};
    Engine::Color lockedFaceMaterial{0.42f, 0.45f, 0.5f, 1.0f};
    Engine::Color originalDepthMaterial = Engine::Color::white();
    Engine::Color originalFaceMaterial = Engine::Color::white();
    /// Optional, layout 1: the bar's fill is the level's saved progress.
    Engine::Ref<Engine::UI::Image> progressBar;
    Engine::Ref<Engine::UI::Text> progressText;
    Engine::Ref<Engine::GameObject> finishedObj;
    Engine::Ref<Engine::GameObject> planeLocked;
    Engine::Ref<Engine::GameObject> lineUp;
    Engine::Ref<Engine::GameObject> chest;
    std::shared_ptr<Data::LevelData> levelData;
    /// -1 behind, 0 active, 1 ahead (layout 1); 1 until set.
    int levelPlacement = 1;
    /// The global level number Setup was given.
    int levelNumber = -1;

    Managers::Universes::IUniversesManager* universesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    /// Remembers the level and applies the layout's locked state for levelNumber (0-based over
    /// every universe played; -1 for the upgrade screen's own window).
    void Setup(std::shared_ptr<Data::LevelData> level, int levelNumber);
    /// Layout 1.
    void ToggleLocked(int placement);
    /// Layout 0.
    void ToggleLocked(bool on);
    /// The locked group is showing.
    bool IsLocked() const;
    /// The progress bar's size (0..1; 0 without a bar).
    float progressBarSize() const;

    /// Remembers the current tints of the depth and face images.
    void RememberMaterials();

protected:
    void Awake() override;

private:
    bool _locked = false;
    bool _remembered = false;
};

}  // namespace Game::UI::Others
