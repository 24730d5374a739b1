#pragma once
// PilotBuilder: the pilot of a plane template: eleven primitive bodies (pelvis, chest, head, arms,
// forearms, thighs, shins) on the Character layer, joined by CharacterJoints, seated on the
// fuselage. A RagdollController switches them between the seated animation and a ragdoll; an
// Animator plays the "Waving" bool (the right arm waves); a FixedJoint on the pelvis holds the
// pilot to the plane until the pilot lets it go at start. The family's toggle decides the seat.
//
// Metres, in the main body's frame: x right, y up, z forward.

#include <string>

#include "Game/Content/ContentMaterials.h"
#include "Game/Content/Planes/PlaneTemplateBuilder.h"
#include "engine/Math/Vector3.h"
#include "engine/Physics/RagdollController.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Objects::Others {
class Character;
}

namespace Game::Content::Planes {

class PilotBuilder {
public:
    enum class Pose { Seated, Prone };
    struct Body {
        Engine::GameObject* pelvis = nullptr;
        Engine::Rigidbody* pelvisBody = nullptr;
        Engine::RagdollController* ragdoll = nullptr;
    };

    /// The eleven bodies under parent at at, kinematic, with their RagdollController on the pelvis
    /// (no pose driver); prone lies along the flight, face down, arms spread, legs behind.
    static Body BuildBody(Engine::Transform* parent, Engine::Vector3 at, ContentMaterials& materials,
                          Pose pose);
    /// Seats a pilot on the fuselage; family names the pilot toggle ("Vintage", "Bi",
    /// "Commercial", "Sea", "Solar"; an unknown one is logged and the pilot shown plainly).
    static Objects::Others::Character* Build(const PlaneParts& parts, ContentMaterials& materials,
                                             Engine::Vector3 seat, const std::string& family);
};

}  // namespace Game::Content::Planes
