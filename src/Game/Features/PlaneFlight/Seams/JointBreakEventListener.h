#pragma once
// Stand-in for the game's joint-break relay (Game::Utils::Others::JointBreakEventListener) until
// the foundation branch brings it: when a joint of its object breaks, raises the static
// onJointBroke with the first joint of its object (the engine still holds it: joints are
// destroyed at the end of the frame).

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Physics/Joint.h"

namespace Game::Features::PlaneFlight::Seams {

class JointBreakEventListener final : public Engine::Clonable<JointBreakEventListener, Engine::Behaviour> {
public:
    static inline Engine::Event<Engine::Joint*> onJointBroke;

protected:
    void OnJointBreak(float breakForce) override {
        (void)breakForce;
        if (auto* joint = GetComponent<Engine::Joint>()) onJointBroke.Invoke(joint);
    }
};

}  // namespace Game::Features::PlaneFlight::Seams
