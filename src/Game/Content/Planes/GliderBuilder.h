#pragma once
// GliderBuilder: the character of a glider plane template. A hang glider's pilot hangs prone
// under the keel, with a joint (let go until the crash) to hold the ragdoll on to the glider; a
// wingsuit's flier lies in the suit's body, whose ragdoll takes the plane over at the crash. The
// character is the pilot's eleven bodies (PilotBuilder) with a GliderCharacter and the kind's
// behaviour on the plane's root.

#include <string>

#include "Game/Content/ContentMaterials.h"
#include "Game/Content/Planes/PlaneTemplateBuilder.h"
#include "engine/Math/Vector3.h"

namespace Game::Characters {
class GliderCharacter;
}

namespace Game::Content::Planes {

class GliderBuilder {
public:
    /// kind "HangGlider" or "Wingsuit" (anything else logged, nothing built); seat in the main
    /// body's frame.
    static Characters::GliderCharacter* Build(const PlaneParts& parts, ContentMaterials& materials,
                                              const std::string& kind, Engine::Vector3 seat);
};

}  // namespace Game::Content::Planes
