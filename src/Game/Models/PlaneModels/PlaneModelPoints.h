#pragma once
// The three anchors of a plane model, placed by the template: the point tested for being over the
// launch platform, the point the flight cameras and the distance label follow (moved every frame
// by the plane), and the point the slingshot ropes attach to.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

namespace Game::Models::PlaneModels {

class PlaneModelPoints final : public Engine::Clonable<PlaneModelPoints, Engine::Component> {
public:
    Engine::Ref<Engine::Transform> overLaunchPlatformCheckPoint;
    Engine::Ref<Engine::Transform> cameraFollowPoint;
    Engine::Ref<Engine::Transform> connectionPoint;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(overLaunchPlatformCheckPoint);
        map.Remap(cameraFollowPoint);
        map.Remap(connectionPoint);
    }
};

}  // namespace Game::Models::PlaneModels
