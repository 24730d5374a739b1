#pragma once
// FloatingPlane: bobs its object up and down around where it started and rolls it gently about
// its forward axis (floating islands, moored boats). Each one starts at a random phase so that a
// field of them never moves in step.

#include "engine/Core/Behaviour.h"
#include "engine/Math/Vector3.h"

namespace Game::Others::Others {

class FloatingPlane : public Engine::Clonable<FloatingPlane, Engine::Behaviour> {
public:
    float floatAmplitude = 10.0f;
    float floatFrequency = 1.0f;
    /// Degrees.
    float rotationAmplitude = 5.0f;
    float rotationFrequency = 1.5f;

    void Start() override;
    void Update() override;
    /// Places the object for scaled time t (what Update does with the current time).
    void Apply(float t);

    /// Start sets both; tests may set the phase after it.
    Engine::Vector3 startPosition;
    float phase = 0.0f;
};

}  // namespace Game::Others::Others
