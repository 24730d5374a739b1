#pragma once
// VirtualCamera: the game's handle on one virtual camera of the rig. The gameplay camera director
// switches cameras through it; switching acts on the wrapped rig camera itself, so the wrapper may
// sit on another object and stays enabled.

#include "Game/Core/GameBehaviour.h"
#include "engine/CameraRig/RigCamera.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"

namespace Engine {
class ComposerAim;
class FollowBody;
class LookAtAim;
class NoiseComponent;
}  // namespace Engine

namespace Game::Others::VirtualCamera {

class VirtualCamera : public Engine::Clonable<VirtualCamera, Game::Core::GameBehaviour> {
public:
    /// The rig camera this handle switches; set by the scene.
    Engine::Ref<Engine::RigCamera> virtualCamera;

    /// Raised with the handle when it starts; nothing in the game listens.
    static inline Engine::Event<VirtualCamera*> onSettingUp;
    /// Raised with the handle when it is destroyed; nothing in the game listens.
    static inline Engine::Event<VirtualCamera*> onDestroy;

    /// Switches the rig camera on or off (nothing without one).
    void Toggle(bool on);
    /// The rig camera is switched on.
    bool IsOn() const;
    /// Raises onSettingUp.
    void Setup();

    /// The rig camera, or null.
    Engine::RigCamera* rig() const { return virtualCamera.get(); }
    /// The rig camera's transform, or null.
    Engine::Transform* rigTransform() const;
    /// Its stages (null when missing; the plain look-at aim only while enabled).
    Engine::FollowBody* body() const;
    Engine::ComposerAim* composer() const;
    Engine::LookAtAim* lookAtAim() const;
    Engine::NoiseComponent* noise() const;

    void OnCloned(const Engine::CloneMap& map) override { map.Remap(virtualCamera); }

protected:
    void Start() override { Setup(); }
    void OnDestroy() override { onDestroy.Invoke(this); }
};

}  // namespace Game::Others::VirtualCamera
