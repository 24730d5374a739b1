// The prop kinds authored as data (PropKinds.json): barns, towers, palm trees, floating islands...
// scattered on the ground, on the water, in the air or one to a street block. Lit parts share one
// white material per mesh and take their colour per instance, so a kind stays a few instanced draw
// calls however many of it stand in the level.

#include <algorithm>
#include <map>

#include "Game/Content/ContentColor.h"
#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Levels/PropKinds.h"
#include "Game/Others/Others/ActivateEmission.h"
#include "Game/Others/Others/FloatingPlane.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RandomStream.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Terrain.h"

namespace Game::Content::Levels {

using Engine::Color;
using Engine::GameObject;
using Engine::Mathf;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Decides where candidates come from and which tests they must pass. Ground and Streets share the
// dry-land tests, but Streets takes its positions from the block list and skips the slope limit.
enum class Placement { Ground, Water, Air, Streets };

// Matching is exact and case-sensitive; an empty or unknown text falls back to Ground.
Placement PlacementOf(const std::string& text) {
    if (text == "Water") return Placement::Water;
    if (text == "Air") return Placement::Air;
    if (text == "Streets") return Placement::Streets;
    return Placement::Ground;
}

}  // namespace

// Gives the parent for a prop set. The first group of a set creates the set's root and records it
// in the scene references, and later groups reuse it, so a set can be handled as one object. An
// empty or unknown set returns props itself.
Transform* LevelSceneBuilder::PropSetParent(const std::string& set, Transform* props) {
    if (set != "usual" && set != "alternative" && set != "sabanaSides") return props;
    auto& list = set == "usual"         ? _refs->usualObjects
                 : set == "alternative" ? _refs->alternativeObjects
                                        : _refs->sabanaSideObjects;
    if (!list.empty() && list.front()) return list.front()->transform();
    GameObject* root = GameObject::Create(set == "usual"         ? "UsualObjects"
                                          : set == "alternative" ? "AlternativeObjects"
                                                                 : "SabanaSideObjects",
                                          props);
    list.emplace_back(root);
    return root->transform();
}

// Scatters one group by trial: draw a candidate, drop it if a test fails, and repeat until count
// props stand or the attempts run out. Returns the number placed, which can be below the count
// asked for.
int LevelSceneBuilder::ScatterKind(const LevelDescription::PropGroup& group, const PropKindDescription& kind,
                                   int groupIndex, Transform* parent) {
    const auto& s = _level->terrain;
    const auto& look = _level->look;
    // The seed depends only on the level's seed and the group's index, so the same data gives the
    // same layout. Seed 1 and group 2 give 7919 + 209458 + 17 = 217394. Reordering groups changes
    // their scatter.
    Engine::RandomStream rng(s.seed * 7919 + groupIndex * 104729 + 17);
    Placement placement = PlacementOf(group.placement);

    Color leaves = Colour(look.props.leavesColor, Color(0.18f, 0.62f, 0.28f), "look.props.leavesColor");
    Color leavesLight =
        Colour(look.props.leavesLightColor, Color(0.35f, 0.77f, 0.35f), "look.props.leavesLightColor");
    // Names starting with "@" take their colour from the level's look, so one kind suits different
    // levels; other text is read as a colour. The tone matters to "@leaves" alone.
    auto resolve = [&](const std::string& text, float tone) {
        if (text == "@leaves") return Color::Lerp(leaves, leavesLight, tone);
        if (text == "@trunk")
            return Colour(look.props.trunkColor, Color(0.54f, 0.35f, 0.2f), "look.props.trunkColor");
        if (text == "@rock")
            return Colour(look.props.rockColor, Color(0.64f, 0.61f, 0.57f), "look.props.rockColor");
        if (text == "@cloud") return Colour(look.props.cloudColor, Color::white(), "look.props.cloudColor");
        return Colour(text, Color::white(), "PropKinds colour");
    };
    auto white = _materials.Lit(Color::white(), 0.1f);
    std::vector<std::shared_ptr<Engine::Material>> windows;
    std::map<std::string, std::shared_ptr<Engine::Material>> windowsByColour;
    Color windowGlow = Colour(kind.emissionColor, Color(0.0f, 1.0f, 1.0f), "PropKinds emissionColor");

    // Street blocks in a shuffled order, so a count below the number of blocks spreads over them.
    std::vector<Vector3> blocks;
    if (placement == Placement::Streets) {
        // One step covers a block and its street. Blocks of 40 and streets of 10 on a terrain 200
        // wide and 100 long give 4 by 2 steps, so 8 blocks.
        float cell = s.streetBlockSize + s.streetWidth;
        for (float z = s.startZ; z < s.startZ + s.length; z += cell)
            for (float x = -s.width * 0.5f; x < s.width * 0.5f; x += cell)
                blocks.push_back(LevelTerrain::StreetBlockCenter(s, x, z));
        // A Fisher-Yates shuffle from the back. The index drawn has to stay below i, so this
        // relies on the integer Range leaving out its upper bound.
        for (size_t i = blocks.size(); i > 1; --i)
            std::swap(blocks[i - 1], blocks[static_cast<size_t>(rng.Range(0, static_cast<int>(i)))]);
    }
    // The lowest ground that land props accept: with water at 10 and a sand band of 5 it is 14,
    // which keeps them off most of the beach.
    float dryGround = s.waterLevel + look.ground.sandBand * 0.8f;

    // The kind's parts under body. A tree prototype's "@leaves" parts carry a white "_Color" that
    // each tree's shade multiplies; its other colours go into their materials.
    auto addParts = [&](Transform* body, float tone, int pick, bool prototype) {
        for (const auto& part : kind.parts) {
            std::optional<ContentShape> shape = ContentMeshes::Parse(part.shape);
            // All parts of a prop share one pick, so lists of equal length change colour together.
            // A pick of 7 with 3 colours takes index 1. The empty list is handled first, as the
            // remainder by zero is undefined.
            const std::string& text = part.colors.empty()
                                          ? std::string("#FFFFFF")
                                          : part.colors[static_cast<size_t>(pick) % part.colors.size()];
            Color colour = resolve(text, tone);
            std::shared_ptr<Engine::Material> material = white;
            bool tint = true;
            if (part.material == "Glowing") {
                material = _materials.Glowing(colour, colour * part.glow, part.smoothness);
                tint = false;
            } else if (part.material == "Unlit") {
                material = _materials.Unlit(colour);
                tint = false;
            } else if (part.material == "Windows") {
                // One material per colour for this whole call, so windows lists each once and the
                // emission component at the end drives the windows of all these props together.
                auto& m = windowsByColour[ContentColor::ToText(colour)];
                if (!m) {
                    m = Engine::Material::Create(colour, Engine::ShadingModel::Lit,
                                                 "Windows " + ContentColor::ToText(colour));
                    m->emissionColor = windowGlow;
                    windows.push_back(m);
                }
                material = m;
                tint = false;
            } else if (prototype && text != "@leaves") {
                material = _materials.Lit(colour, part.smoothness);
                tint = false;
            } else if (part.smoothness != 0.1f) {
                // Still white and tinted per instance; only a smoothness other than the shared
                // material's 0.1 needs another material.
                material = _materials.Lit(Color::white(), part.smoothness);
            }
            // Only "@leaves" parts get here on a prototype. Their shade arrives with each tree
            // instance, so a leaf colour set here as well would be multiplied in twice.
            if (prototype && tint) colour = Color::white();
            GameObject* go = Part("Part", *shape, body, part.position, part.size, material, part.rotation);
            if (auto* r = go->GetComponent<Engine::MeshRenderer>()) {
                if (tint) {
                    Engine::MaterialPropertyBlock block;
                    block.SetColor("_Color", colour);
                    r->SetPropertyBlock(block);
                }
                if (!part.castShadows) r->shadowCastingMode = Engine::ShadowCastingMode::Off;
            }
        }
        // Added to body, so on a floating prop the collider moves with the parts.
        if (kind.collider)
            body->gameObject()->AddComponent<Engine::BoxCollider>(kind.collider->center, kind.collider->size);
    };
    // Trees are tree instances: of the level's terrain, or of the set's own tree terrain.
    const bool asTrees = kind.tree && placement == Placement::Ground && kind.behaviour.empty();
    // A null treeTerrain stands for the level's own terrain; groups with a set use the one tied to
    // their set's parent.
    Engine::Terrain* treeTerrain = asTrees && !group.set.empty() ? SetTreeTerrain(parent) : nullptr;
    // The prototype is built with tone 0 and pick 0, so its parts use the first colour in their
    // lists. The value -1 sends the loop below down the ordinary prop path.
    const int treePrototype =
        asTrees ? TreePrototypeIndex(
                      group.kind, [&](GameObject* prefab) { addParts(prefab->transform(), 0.0f, 0, true); })
                : -1;

    int placed = 0, attempts = 0;
    size_t nextBlock = 0;
    // Ends the loop when the tests can hardly be met: a group of 10 gets 500 attempts.
    int maxAttempts = group.count * 40 + 100;
    while (placed < group.count && attempts < maxAttempts) {
        ++attempts;
        float x = rng.Range(-s.width * 0.5f + 8.0f, s.width * 0.5f - 8.0f);
        float z = rng.Range(s.startZ + 8.0f, s.startZ + s.length - 8.0f);
        // The drawn x and z are replaced by the next shuffled block. Each block is tried once,
        // even if a later test refuses it, so no two props of the group share one.
        if (placement == Placement::Streets) {
            if (nextBlock >= blocks.size()) break;
            x = blocks[nextBlock].x;
            z = blocks[nextBlock].z;
            ++nextBlock;
        }
        float yaw = kind.randomYaw ? rng.Range(0.0f, 360.0f) : 0.0f;
        if (placement == Placement::Streets) yaw = static_cast<float>(rng.Range(0, 4)) * 90.0f;
        // The random values are drawn before the tests, so a refused candidate uses up its draws
        // too. Adding, removing or reordering a draw changes the layout of existing levels.
        float scale = rng.Range(group.minScale, group.maxScale);
        float stretch = rng.Range(group.stretch.x, group.stretch.y);
        float tone = rng.value();
        int pick = rng.Range(0, 1 << 16);

        // Distance is measured along x from the centre line at this z, and must lie within the
        // group's band. With x 30 and the centre at 5 it is 25, which passes a band of 20 to 60.
        float fromCorridor = Mathf::Abs(x - LevelTerrain::CorridorCenterX(s, z));
        if (fromCorridor < group.corridorDistance.x || fromCorridor > group.corridorDistance.y) continue;
        if (!_terrain->Contains(x, z, 4.0f)) continue;
        float ground = _terrain->HeightAt(x, z);
        float y = ground;
        if (placement == Placement::Air) {
            // Altitude counts from the water level, not the ground. With water at 0 and altitude
            // 40, ground above 28 is refused, leaving at least 12 units below the prop's origin
            // before lift.
            y = s.waterLevel + rng.Range(group.altitude.x, group.altitude.y);
            if (ground > y - 12.0f || !IsClearOfStructures(x, z, 20.0f)) continue;
        } else if (placement == Placement::Water) {
            // Asks for water at least 0.6 deep, so props do not stand in the shallows at the
            // shore.
            if (ground > s.waterLevel - 0.6f || !IsClearOfStructures(x, z, 10.0f)) continue;
            y = s.waterLevel;
        } else {
            if (!IsClearOfStructures(x, z, 8.0f)) continue;
            if (ground < dryGround || ground < group.minHeight || ground > group.maxHeight) continue;
            if (placement == Placement::Ground && _terrain->SlopeAt(x, z) > group.maxSlope) continue;
            // The sink grows with the prop: 0.5 at scale 2 lowers it by 1.
            y = ground - kind.sink * scale;
        }
        // Applied after the height tests and not scaled, for every placement.
        y += group.lift;

        // Trees become terrain instances and get no object of their own. Scale 1.2 with stretch
        // 1.5 gives width 1.2 and height 1.8.
        if (treePrototype >= 0) {
            AddTreeInstance(treePrototype, {x, y, z}, {scale, scale * stretch}, yaw,
                            Color::Lerp(leaves, leavesLight, tone), treeTerrain);
            ++placed;
            continue;
        }
        GameObject* prop = GameObject::Create(group.kind, parent);
        prop->transform()->SetPositionAndRotation({x, y, z}, Quaternion::Euler(0.0f, yaw, 0.0f));
        prop->transform()->SetLocalScale({scale, scale * stretch, scale});
        Transform* body = prop->transform();
        if (kind.behaviour == "FloatingPlane") {
            // The float moves a child, so the prop keeps its heading.
            GameObject* floater = GameObject::Create("Float", prop->transform());
            auto* f = floater->AddComponent<Others::Others::FloatingPlane>();
            f->floatAmplitude = kind.floatAmplitude;
            f->floatFrequency = kind.floatFrequency;
            f->rotationAmplitude = kind.rotationAmplitude;
            f->rotationFrequency = kind.rotationFrequency;
            body = floater->transform();
        }
        addParts(body, tone, pick, false);
        ++placed;
    }
    // One component for the group, on its parent, pulses the window materials gathered above;
    // groups without windows add none.
    if (!windows.empty()) {
        auto* emission = parent->gameObject()->AddComponent<Others::Others::ActivateEmission>();
        emission->windowsMaterials = windows;
        emission->emissionColor = windowGlow;
        emission->pulseSpeed = kind.pulseSpeed;
        emission->minEmission = kind.minEmission;
        emission->maxEmission = kind.maxEmission;
    }
    return placed;
}

}  // namespace Game::Content::Levels
