/*
 * Draws a plane description onto the objects of an already built plane. Each shape is resolved to
 * a part and a mesh, coloured from the description's palette and placed in the part's local space,
 * so it moves with that body. A mirrored shape goes through the same steps a second time on the
 * opposite part. The propeller comes last, as blades and a spinner under the hub. On the way,
 * renderers are collected for the skins and for the model's wing list.
 */
#include "Game/Content/Planes/PlaneVisualBuilder.h"

#include "Game/Content/ContentColor.h"
#include "Game/Content/ContentMeshes.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"

namespace Game::Content::Planes {

using Engine::Color;
using Engine::GameObject;
using Engine::Mathf;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

// The four fixed names are tested before the settings' parts, so a part that bears one of them
// cannot be reached here. Null means the plane lacks the object, as with "Propeller" on a glider,
// and the caller then skips the shape.
Transform* FindPart(const PlaneParts& parts, const std::string& name) {
    if (name == "MainBody") return parts.mainBody != nullptr ? parts.mainBody->transform() : nullptr;
    if (name == "Engine") return parts.engineRoot != nullptr ? parts.engineRoot->transform() : nullptr;
    if (name == "Propeller") return parts.propeller != nullptr ? parts.propeller->transform() : nullptr;
    if (name == "Model") return parts.model != nullptr ? parts.model->transform() : nullptr;
    GameObject* go = parts.Part(name);
    return go != nullptr ? go->transform() : nullptr;
}

/// The child of parent named group, made on first use.
Transform* GroupUnder(Transform* parent, const std::string& group) {
    // Matches direct children by name alone, so later shapes with the same group join the first
    // one's object, and any existing child of that name serves as the group.
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->gameObject()->name() == group) return parent->GetChild(i);
    return GameObject::Create(group, parent)->transform();
}

// A name outside the palette is parsed as a colour itself, so a shape may give either a palette
// key or a colour text.
Color PaletteColour(const PlaneModelDescription& d, const std::string& name) {
    std::string where = "plane " + d.name + " colour \"" + name + "\"";
    if (const std::string* text = d.colors.Find(name))
        return ContentColor::Parse(*text, Color::white(), where);
    return ContentColor::Parse(name, Color::white(), where);
}

}  // namespace

// Replaces the first match only, trying "Left" before "Right"; 4 and 5 are the lengths of those
// words. "LeftWing" becomes "RightWing", while "MainBody" comes back unchanged, so a shape there
// is mirrored within the same part.
std::string PlaneVisualBuilder::MirrorPartName(const std::string& part) {
    if (auto at = part.find("Left"); at != std::string::npos)
        return part.substr(0, at) + "Right" + part.substr(at + 4);
    if (auto at = part.find("Right"); at != std::string::npos)
        return part.substr(0, at) + "Left" + part.substr(at + 5);
    return part;
}

int PlaneVisualBuilder::Attach(const PlaneParts& parts, const PlaneModelDescription& d,
                               ContentMaterials& materials,
                               std::vector<Engine::MeshRenderer*>* bodyRenderers) {
    // Counts meshes, not helper objects: a mirrored shape adds two, each blade and the spinner
    // one, groups and blade arms none.
    int drawn = 0;
    // Drawn objects take the main body's layer, or layer 0 without a main body.
    int layer = parts.mainBody != nullptr ? parts.mainBody->gameObject()->layer() : 0;
    auto draw = [&](const PlaneModelDescription::Shape& s, const std::string& partName, bool mirrored) {
        Transform* part = FindPart(parts, partName);
        std::optional<ContentShape> shape = ContentMeshes::Parse(s.shape);
        if (part == nullptr || !shape) {
            Engine::Debug::LogWarning("[Planes] plane " + d.name + ": shape \"" + s.name + "\" " +
                                      (part == nullptr ? "is on unknown part \"" + partName + "\""
                                                       : "has unknown shape \"" + s.shape + "\"") +
                                      "; skipped");
            return;
        }
        // Must follow the null check, as the group is made under the part. A mirrored copy looks
        // for its group under its own part, so left and right get separate groups.
        if (!s.group.empty()) part = GroupUnder(part, s.group);
        Color colour = PaletteColour(d, s.color);
        auto material = s.glow ? materials.Glowing(colour, colour * 0.45f, s.smoothness)
                               : materials.Lit(colour, Mathf::Clamp01(s.smoothness));
        GameObject* go =
            Engine::Primitives::CreateWithMesh(s.name, ContentMeshes::Get(*shape), std::move(material), part);
        go->SetLayer(layer);
        Vector3 p = s.position, r = s.rotation;
        // Reflects across the part's x = 0 plane: x and the turns about y and z change sign, the
        // turn about x stays. Position (1.2, 0, 0.3) with rotation (10, 20, 30) becomes (-1.2, 0,
        // 0.3) with (10, -20, -30). The scale is not negated, so the mesh itself is not flipped.
        if (mirrored) {
            p.x = -p.x;
            r.y = -r.y;
            r.z = -r.z;
        }
        go->transform()->SetLocalPosition(p);
        go->transform()->SetLocalRotation(Quaternion::Euler(r));
        go->transform()->SetLocalScale(s.scale);
        // Compares the colour's key, not its value: a shape that spells out the same colour is not
        // collected for repainting.
        if (bodyRenderers != nullptr && s.color == "body")
            bodyRenderers->push_back(go->GetComponent<Engine::MeshRenderer>());
        // Runs for the mirrored copy too, so one mirrored wing shape puts both sides in the list.
        if (s.wing && parts.model != nullptr)
            parts.model->wingsRenderer.emplace_back(go->GetComponent<Engine::MeshRenderer>());
        ++drawn;
    };
    for (const auto& s : d.shapes) {
        draw(s, s.part, false);
        if (s.mirror) draw(s, MirrorPartName(s.part), true);
    }

    // The propeller: blades around the spin axis under the blade parent, and the spinner.
    const auto& prop = d.propeller;
    // Needs both: a plane built without a blade parent draws no propeller, whatever its
    // description says.
    if (parts.propeller != nullptr && prop.blades > 0) {
        Transform* hub = parts.propeller->transform();
        auto bladeMaterial = materials.Lit(PaletteColour(d, prop.color), 0.35f);
        int blades = Mathf::Clamp(prop.blades, 1, 8);
        // A blade's length is the propeller's radius: diameter 2 gives 1, and anything below 0.1
        // counts as 0.1 and gives 0.05.
        float length = Mathf::Max(prop.diameter, 0.1f) * 0.5f;
        for (int i = 0; i < blades; ++i) {
            // Spreads the blades evenly over the circle: three stand at 0, 120 and 240 degrees.
            float angle = 360.0f * static_cast<float>(i) / static_cast<float>(blades);
            // The arm carries the angle around the spin axis and the blade its own pitch, so pitch
            // twists a blade about its length wherever it stands on the circle.
            GameObject* arm = GameObject::Create("Blade", hub);
            arm->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, angle));
            GameObject* blade = Engine::Primitives::CreateWithMesh(
                "BladeMesh", ContentMeshes::Get(ContentShape::Capsule), bladeMaterial, arm->transform());
            blade->SetLayer(layer);
            // The centre sits half a length out, so the blade reaches outward from the axis
            // instead of across it: length 1 puts it at y = 0.5.
            blade->transform()->SetLocalPosition({0.0f, length * 0.5f, 0.0f});
            blade->transform()->SetLocalRotation(Quaternion::Euler(0.0f, prop.pitch, 0.0f));
            blade->transform()->SetLocalScale({prop.bladeWidth, length * 0.5f, prop.bladeWidth * 0.3f});
            drawn += 1;
        }
        if (prop.spinnerSize > 0.0f) {
            GameObject* spinner = Engine::Primitives::CreateWithMesh(
                "Spinner", ContentMeshes::Get(ContentShape::Cone),
                materials.Lit(PaletteColour(d, prop.spinnerColor), 0.6f), hub);
            spinner->SetLayer(layer);
            spinner->transform()->SetLocalPosition({0.0f, 0.0f, prop.spinnerSize * 0.35f});
            // Turns the cone's y axis to z, the nose direction. Scale applies before rotation, so
            // the 1.1 below stretches the spinner along the spin axis.
            spinner->transform()->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
            spinner->transform()->SetLocalScale(Vector3{1.0f, 1.1f, 1.0f} * prop.spinnerSize);
            drawn += 1;
        }
    }
    return drawn;
}

}  // namespace Game::Content::Planes
