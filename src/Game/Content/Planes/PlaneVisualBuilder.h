#pragma once
// PlaneVisualBuilder: the visual pass over a plane the template builder made: draws the shapes of
// a plane description on the plane's parts and the blades of its propeller under the blade parent
// (which the plane spins), and hands the wing shapes' renderers to the model for the golden-wings
// boost. Drawn shapes carry no colliders: the physics stay the builder's.

#include <vector>

#include "Game/Content/ContentMaterials.h"
#include "Game/Content/Planes/PlaneModelDescription.h"
#include "Game/Content/Planes/PlaneTemplateBuilder.h"

namespace Engine {
class MeshRenderer;
}

namespace Game::Content::Planes {

class PlaneVisualBuilder {
public:
    /// Draws description's look on parts; returns the number of objects drawn. Shapes on an
    /// unknown part or of an unknown shape are skipped with a warning naming the plane.
    /// The renderers of the shapes in the "body" colour go to bodyRenderers when it is given
    /// (what a skin repaints).
    static int Attach(const PlaneParts& parts, const PlaneModelDescription& description,
                      ContentMaterials& materials,
                      std::vector<Engine::MeshRenderer*>* bodyRenderers = nullptr);
    /// The part a mirrored shape goes to: "Left" and "Right" swapped in the name.
    static std::string MirrorPartName(const std::string& part);
};

}  // namespace Game::Content::Planes
