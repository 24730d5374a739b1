#pragma once
// FinishLine: the end of a level. When a collider of the plane's main body enters its trigger it
// raises onPlaneEnteredFinishLine; parts that broke away, wingmen and anything else never finish
// a level. At its start the remote distance factors may move it along z (once per load), so a
// level can be shortened or stretched without a new level file. Its ground-hugging walls are
// mesh-conform deformers among its descendants.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class Collider;
class Renderer;
class Transform;
}  // namespace Engine
namespace Game::Core::Config::ABConfigs {
struct LevelsDistanceConfig;
}
namespace Game::Data {
class ILevelProgressSource;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Utils::Others {
class ColliderListener;
}

namespace Game::Objects::Others {

class FinishLine : public Engine::Clonable<FinishLine, Core::GameBehaviour>, public Engine::IInjectable {
public:
    /// May be absent (then the distance stays as built).
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    /// The universes manager's view of the level order (global level index).
    Data::ILevelProgressSource* universesManager = nullptr;

    /// On the finish line's trigger volume.
    Engine::Ref<Utils::Others::ColliderListener> triggerListener;
    /// Layers the ground-hugging walls conform to (all by default).
    int conformRaycastMask = ~0;
    /// The see-through wall; its material must be transparent for the fade.
    Engine::Ref<Engine::Renderer> wallRenderer;

    /// The main body of a plane entered the trigger.
    static inline Engine::Event<> onPlaneEnteredFinishLine;

    /// Wall alpha to 0 in 1 s.
    void FadeWall();
    void ApplyConformRaycastMask(int mask);
    /// Gives every deformer below the line the mask and restarts it (off, one frame, on).
    void UpdateConforms();

    /// Moves line along z by the factor of levelIndex when the record is on and the factor is a
    /// positive finite number; logs the change. True when it moved.
    static bool ApplyDistanceFactor(Engine::Transform* line,
                                    const Core::Config::ABConfigs::LevelsDistanceConfig& config,
                                    int levelIndex);
    /// The global index of the active level, -1 without one.
    int GetActiveLevelIndex() const;

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTriggerEntered(Utils::Others::ColliderListener* listener, Engine::Collider* other);
    Engine::Routine RestartConformsRoutine(std::vector<Engine::Ref<Engine::Behaviour>> deformers);
    void HookTriggerListener(bool on);

    Engine::Ref<Utils::Others::ColliderListener> _hookedListener;
    bool _started = false;

    std::vector<Engine::Collider*> _mainColliders;  // reused per touch
};

}  // namespace Game::Objects::Others
