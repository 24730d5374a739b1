#pragma once
// LevelPrewarmHandler: when a level has just been loaded (not on the reloads for further
// attempts), shows its whole length once to the renderer before the player sees it: a prewarm
// camera sweeps from its start to the finish line in 1.5 s with the level's templates held in
// front of it, while the loading bar runs from 0.5 to 0.75. A reload skips it at once. Either way
// one of the two static events tells the gameplay handler that loading may end.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class Camera;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::UI {
class IUIManager;
}
namespace Game::Objects::Others {
class FinishLine;
}

namespace Game::Handlers {

class LevelPrewarmHandler : public Engine::Clonable<LevelPrewarmHandler, Core::GameBehaviour>,
                            public Engine::IInjectable {
public:
    static constexpr float kSweepSeconds = 1.5f;
    /// Metres in front of the camera where the templates are held.
    static constexpr float kTemplatesDistance = 20.0f;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::UI::IUIManager* uiManager = nullptr;
    /// Only its world z is read.
    Engine::Ref<Objects::Others::FinishLine> finishLine;
    /// Inactive outside the prewarm.
    Engine::Ref<Engine::Camera> levelPrewarmCamera;
    std::vector<Engine::Template> prewarmTemplatesList;

    static inline Engine::Event<> onPrewarmLevelFinished;
    static inline Engine::Event<> onSkippedLevelPrewarm;

    void OnGameplaySetup();
    void OnLevelFullLoadingFinished();
    /// On: depth 1 and the camera's object active; off: the kept depth, inactive.
    void ToggleLevelPrewarmCamera(bool on);
    /// The sweep is running.
    bool prewarming() const { return _prewarming; }

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine PrewarmRoutine();
    Engine::Routine SweepRoutine(Engine::Transform* camera, float endZ);
    bool PrewarmFlag() const;

    float _cameraDepth = 0.0f;
    bool _prewarming = false;
};

}  // namespace Game::Handlers
