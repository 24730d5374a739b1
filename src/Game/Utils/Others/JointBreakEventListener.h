#pragma once
// JointBreakEventListener: relays the break of a joint on its object to the static onJointBroke,
// with the first joint of the object (still alive then: the engine destroys a broken joint at the
// end of the frame). The plane vehicle puts one on the object of every joint of its model.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Physics/Joint.h"

namespace Game::Utils::Others {

class JointBreakEventListener final
    : public Engine::Clonable<JointBreakEventListener, Game::Core::GameBehaviour> {
public:
    static inline Engine::Event<Engine::Joint*> onJointBroke;

protected:
    void OnJointBreak(float breakForce) override {
        (void)breakForce;
        if (auto* joint = GetComponent<Engine::Joint>()) onJointBroke.Invoke(joint);
    }
};

}  // namespace Game::Utils::Others
