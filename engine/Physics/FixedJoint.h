#pragma once
// FixedJoint: holds the joint body at its pose relative to the connected body (or the world) as
// it was when the joint was created.

#include "engine/Physics/Joint.h"

namespace Engine {

class FixedJoint final : public Clonable<FixedJoint, Joint> {
public:
    FixedJoint() : Clonable(JointSettings::Type::Fixed) {}
};

}  // namespace Engine
