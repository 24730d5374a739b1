#pragma once
// FlyVirtualCameraTerrainAlignedHorizonTrigger: a zone in which the world's gravity and the fly
// camera tilt with the terrain (FlyVirtualCameraTerrainAlignedHorizon does the tilting). It sits on
// the zone's trigger collider and announces plane colliders entering and leaving; a plane with
// several part colliders announces several of each.

#include "engine/Core/Behaviour.h"

namespace Game::Others::VirtualCamera {

class FlyVirtualCameraTerrainAlignedHorizonTrigger
    : public Engine::Clonable<FlyVirtualCameraTerrainAlignedHorizonTrigger, Engine::Behaviour> {
protected:
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;
};

}  // namespace Game::Others::VirtualCamera
