// The AudioSystem's link to the object model: kept apart from AudioSystem.cpp so the mixer and
// its outputs build and run without the frame loop.

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Time.h"

namespace Engine {

void AudioSystem::AttachToFrameLoop() {
    _frameSystem = FrameLoop::AddSystem(FramePhase::LateUpdate, kFrameOrder,
                                        [this] { Tick(Time::unscaledDeltaTime()); });
}

void AudioSystem::Tick(double unscaledDeltaTime) {
    AudioListener::Sync(*this);
    AudioSource::SyncAll(*this);
    Update(unscaledDeltaTime);
}

}  // namespace Engine
