// The scattered props of a level: rocks, cacti and clouds, and the terrain's tree instances.
// Every prop of a kind draws the same few meshes with the same materials (per-instance colour
// through a property block), so a kind costs one instanced draw call per part however many stand
// in the level.

#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Levels/PropKinds.h"
#include "engine/Core/Debug.h"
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

// Fills a level with its scattered props, working through the prop groups in the level's
// description. BuildProps hands each group to ScatterGroup if its kind is one of this enum's, or
// to ScatterKind if it is authored in PropKinds. ScatterGroup draws random spots from a seeded
// stream and throws away those that fail its tests for structures, water, height or slope. Trees
// that get a prototype become instances in the terrain's data, while everything else becomes a
// GameObject under the group's object. The trees are planted only once every group has been
// scattered.
enum class PropKind { PineTree, RoundTree, Rock, Cactus, Cloud };

// Matches the exact, case-sensitive name. On failure it leaves out as it was, so callers set a
// default first, and BuildProps then looks for an authored kind.
bool ParseKind(const std::string& text, PropKind& out) {
    static const std::pair<const char*, PropKind> kinds[] = {{"PineTree", PropKind::PineTree},
                                                             {"RoundTree", PropKind::RoundTree},
                                                             {"Rock", PropKind::Rock},
                                                             {"Cactus", PropKind::Cactus},
                                                             {"Cloud", PropKind::Cloud}};
    for (const auto& [name, kind] : kinds) {
        if (text == name) {
            out = kind;
            return true;
        }
    }
    return false;
}

// Puts the colour on the renderer rather than the material, so parts of different colours can go
// on sharing one material. An object without a MeshRenderer is left alone.
void Tint(GameObject* go, Color colour) {
    if (auto* r = go->GetComponent<Engine::MeshRenderer>()) {
        Engine::MaterialPropertyBlock block;
        block.SetColor("_Color", colour);
        r->SetPropertyBlock(block);
    }
}

void NoShadows(GameObject* go) {
    if (auto* r = go->GetComponent<Engine::MeshRenderer>()) {
        r->shadowCastingMode = Engine::ShadowCastingMode::Off;
        r->receiveShadows = false;
    }
}

/// The stretch of the corridor past the launch platform kept free of props (metres).
constexpr float kClearLaneLength = 260.0f;
// Measured to each side of the corridor's centre line, before the caller's margin: with
// ScatterGroup's margin of 8 the lane is clear for 20 to either side.
constexpr float kClearLaneHalfWidth = 12.0f;

/// Distance from p to the segment a-b in the xz plane.
float DistanceToSegment(float px, float pz, float ax, float az, float bx, float bz) {
    float dx = bx - ax, dz = bz - az;
    float len2 = dx * dx + dz * dz;
    // t is how far along the segment the nearest point lies, clamped so that a point past an end
    // measures to that end. For a = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3 clamped to 1 and
    // the distance is 5. A segment of no length takes t = 0 instead of dividing by zero.
    float t = len2 > 0.0f ? Mathf::Clamp01(((px - ax) * dx + (pz - az) * dz) / len2) : 0.0f;
    float cx = ax + dx * t - px, cz = az + dz * t - pz;
    return Mathf::Sqrt(cx * cx + cz * cz);
}

}  // namespace

void LevelSceneBuilder::BuildProps() {
    GameObject* root = GameObject::Create("Props");
    _refs->props = root;
    int index = 0;
    for (const auto& group : _level->props) {
        PropKind kind = PropKind::PineTree;
        const PropKindDescription* authored = nullptr;
        // Built-in names are tried first, so they win over an authored kind of the same name.
        // authored stays null for them, which is what picks the scatter method below.
        if (!ParseKind(group.kind, kind) && (authored = PropKinds::Find(group.kind)) == nullptr) {
            Engine::Debug::LogWarning("[Levels] " + _level->sourcePath + ": unknown prop kind \"" +
                                      group.kind + "\" (not built in nor in " + PropKinds::Resource +
                                      ".json); skipped");
            // A skipped group still uses up its index. The index seeds the scatter, so the groups
            // after it keep their layout.
            ++index;
            continue;
        }
        GameObject* groupObject =
            GameObject::Create(group.kind + "s", PropSetParent(group.set, root->transform()));
        Engine::Terrain* levelTerrain = _refs->drawnTerrain.get();
        // Tree instances are appended to one shared list, so this count taken before scattering
        // marks where the current group's trees begin.
        const size_t firstTree = levelTerrain != nullptr && levelTerrain->terrainData
                                     ? levelTerrain->terrainData->treeInstances.size()
                                     : 0;
        int placed = authored != nullptr ? ScatterKind(group, *authored, index++, groupObject->transform())
                                         : ScatterGroup(group, index++, groupObject->transform());
        // Falling short is possible because the number of attempts is capped.
        if (placed < group.count)
            Engine::Debug::Log("[Levels] " + std::to_string(placed) + " of " + std::to_string(group.count) +
                               " " + group.kind + " props found a place");
        if (group.lowEndShare < 1.0f) MarkLowEndLeftOut(group, groupObject->transform(), firstTree);
    }
    // Has to follow the loop: PlantTrees passes over terrains that hold no tree instances yet.
    PlantTrees();
    HandOverLowEndTrees();
}

// Looks only at the xz position, and margin widens every zone. ScatterGroup passes a fixed margin,
// whatever the prop's scale.
bool LevelSceneBuilder::IsClearOfStructures(float x, float z, float margin) const {
    const auto& p = _level->launchPlatform;
    // A box around the platform, its poles and the lip. With width 10, poleSpacing 6 and margin 8,
    // x is blocked within 5 + 3 + 8 = 16 of the centre.
    if (Mathf::Abs(x) < p.width * 0.5f + p.poleSpacing * 0.5f + margin && z > p.backZ - margin &&
        z < p.frontZ + p.lipLength + margin)
        return false;
    // Nothing between the upgrade camera and the plane.
    if (DistanceToSegment(x, z, kUpgradeCameraPosition.x, kUpgradeCameraPosition.z, 0.0f, p.planeZ) <
        margin + 6.0f)
        return false;
    // Blocks a strip across the whole width of the level, not just the gate itself.
    if (Mathf::Abs(z - _level->finishLine.z) < margin) return false;
    // The way out of the slingshot stays clear: nothing stands in the first stretch of the corridor.
    if (z > p.frontZ && z < p.frontZ + kClearLaneLength &&
        Mathf::Abs(x - LevelTerrain::CorridorCenterX(_level->terrain, z)) < kClearLaneHalfWidth + margin)
        return false;
    return true;
}

// Tries random spots until the group is full or the attempts run out, and returns how many props
// were placed.
int LevelSceneBuilder::ScatterGroup(const LevelDescription::PropGroup& group, int groupIndex,
                                    Transform* parent) {
    PropKind kind = PropKind::PineTree;
    ParseKind(group.kind, kind);
    const auto& s = _level->terrain;
    const auto& look = _level->look;
    // The stream depends only on the level's seed and the group's index, so moving a group within
    // the list changes its layout.
    Engine::RandomStream rng(s.seed * 7919 + groupIndex * 104729 + 17);

    Color leaves = Colour(look.props.leavesColor, Color(0.18f, 0.62f, 0.28f), "look.props.leavesColor");
    Color leavesLight =
        Colour(look.props.leavesLightColor, Color(0.35f, 0.77f, 0.35f), "look.props.leavesLightColor");
    Color trunkColour = Colour(look.props.trunkColor, Color(0.54f, 0.35f, 0.2f), "look.props.trunkColor");
    Color rockColour = Colour(look.props.rockColor, Color(0.64f, 0.61f, 0.57f), "look.props.rockColor");
    Color cloudColour = Colour(look.props.cloudColor, Color::white(), "look.props.cloudColor");
    auto crownMaterial = _materials.Lit(Color::white(), 0.05f);
    auto trunkMaterial = _materials.Lit(trunkColour, 0.05f);
    auto rockMaterial = _materials.Lit(Color::white(), 0.1f);
    auto cloudMaterial = _materials.Glowing(cloudColour, cloudColour * 0.28f, 0.0f);
    // Props keep above most of the sand band: with water at 2 and a band of 5, the ground must
    // reach 6.
    float dryGround = s.waterLevel + look.ground.sandBand * 0.8f;
    // Trees of the level itself are the terrain's; trees of a switchable object set stay props.
    const bool tree = kind == PropKind::PineTree || kind == PropKind::RoundTree;
    // Stays -1 for kinds other than trees, for trees of an object set and when there is no terrain
    // data. Such trees are built as GameObjects further down.
    const int treePrototype =
        tree && group.set.empty() ? BuiltInTreePrototypeIndex(group.kind, trunkColour) : -1;

    int placed = 0, attempts = 0;
    // The cap ends the search where too little ground qualifies: a group of 10 gets at most 500
    // attempts.
    while (placed < group.count && attempts < group.count * 40 + 100) {
        ++attempts;
        // These five values are drawn before any test, in a fixed order. Adding, removing or
        // reordering a draw shifts every later prop in the group.
        float x = rng.Range(-s.width * 0.5f + 8.0f, s.width * 0.5f - 8.0f);
        float z = rng.Range(s.startZ + 8.0f, s.startZ + s.length - 8.0f);
        float yaw = rng.Range(0.0f, 360.0f);
        float scale = rng.Range(group.minScale, group.maxScale);
        float tone = rng.value();

        if (kind == PropKind::Cloud) {
            float y = s.waterLevel + rng.Range(group.altitude.x, group.altitude.y);
            // Clouds skip the structure and ground tests, but need at least 12 between the ground
            // and their centre.
            if (_terrain->HeightAt(x, z) > y - 12.0f) continue;
            GameObject* cloud = GameObject::Create("Cloud", parent);
            cloud->transform()->SetPositionAndRotation({x, y, z}, Quaternion::Euler(0.0f, yaw, 0.0f));
            cloud->transform()->SetLocalScale(Vector3::one() * scale);
            int puffs = rng.Range(3, 6);
            for (int i = 0; i < puffs; ++i) {
                // Centres the row of puffs on the cloud, 7 apart before scaling: four puffs sit at
                // -10.5, -3.5, 3.5 and 10.5.
                float across = (static_cast<float>(i) - static_cast<float>(puffs - 1) * 0.5f) * 7.0f;
                float size = rng.Range(10.0f, 17.0f) * (i == puffs / 2 ? 1.3f : 1.0f);
                NoShadows(Part("Puff", ContentShape::IcoSphere, cloud->transform(),
                               {across, rng.Range(-1.0f, 2.5f), rng.Range(-3.0f, 3.0f)},
                               {size * 1.25f, size * 0.62f, size}, cloudMaterial));
            }
            ++placed;
            continue;
        }

        if (!IsClearOfStructures(x, z, 8.0f)) continue;
        float ground = _terrain->HeightAt(x, z);
        if (ground < dryGround || ground < group.minHeight || ground > group.maxHeight) continue;
        if (_terrain->SlopeAt(x, z) > group.maxSlope) continue;
        Quaternion rotation = Quaternion::Euler(0.0f, yaw, 0.0f);
        Color crown = Color::Lerp(leaves, leavesLight, tone);
        if (treePrototype >= 0) {
            // The foot sinks with the tree's size, 0.3 deep at scale 2, which helps hide a gap on
            // sloping ground. Props built as GameObjects sink by the same amount.
            AddTreeInstance(treePrototype, {x, ground - 0.15f * scale, z}, {scale, scale}, yaw, crown);
            ++placed;
            continue;
        }

        GameObject* prop = GameObject::Create(group.kind, parent);
        prop->transform()->SetPositionAndRotation({x, ground - 0.15f * scale, z}, rotation);
        prop->transform()->SetLocalScale(Vector3::one() * scale);
        Transform* t = prop->transform();
        switch (kind) {
            // Both tree kinds repeat the part sizes and colliders of BuiltInTreePrototypeIndex.
            // Change them together, or trees of an object set will differ from the terrain's.
            case PropKind::PineTree:
                Part("Trunk", ContentShape::Cylinder, t, {0.0f, 1.1f, 0.0f}, {0.55f, 2.2f, 0.55f},
                     trunkMaterial);
                Tint(Part("Crown", ContentShape::Cone, t, {0.0f, 3.9f, 0.0f}, {4.4f, 4.6f, 4.4f},
                          crownMaterial),
                     crown);
                Tint(Part("CrownTop", ContentShape::Cone, t, {0.0f, 6.3f, 0.0f}, {3.1f, 3.6f, 3.1f},
                          crownMaterial),
                     Color::Lerp(crown, leavesLight, 0.35f));
                // Narrower than the crown, 2.4 against 4.4, so the outer branches don't collide.
                prop->AddComponent<Engine::BoxCollider>(Vector3{0.0f, 4.0f, 0.0f}, Vector3{2.4f, 8.0f, 2.4f});
                break;
            case PropKind::RoundTree:
                Part("Trunk", ContentShape::Cylinder, t, {0.0f, 1.4f, 0.0f}, {0.6f, 2.8f, 0.6f},
                     trunkMaterial);
                Tint(Part("Crown", ContentShape::IcoSphere, t, {0.0f, 4.4f, 0.0f}, {4.6f, 4.0f, 4.6f},
                          crownMaterial),
                     crown);
                Tint(Part("CrownSide", ContentShape::IcoSphere, t, {1.3f, 5.3f, 0.6f}, {2.6f, 2.4f, 2.6f},
                          crownMaterial),
                     Color::Lerp(crown, leavesLight, 0.4f));
                prop->AddComponent<Engine::BoxCollider>(Vector3{0.0f, 3.6f, 0.0f}, Vector3{3.6f, 7.0f, 3.6f});
                break;
            case PropKind::Rock: {
                // Braces evaluate from left to right, which fixes the order of the draws and so
                // the rock's shape for a given seed.
                Vector3 size{rng.Range(2.0f, 4.5f), rng.Range(1.2f, 2.8f), rng.Range(2.0f, 4.5f)};
                GameObject* rock =
                    Part("Stone", ContentShape::Rock, t, {0.0f, size.y * 0.3f, 0.0f}, size, rockMaterial,
                         {rng.Range(-10.0f, 10.0f), 0.0f, rng.Range(-10.0f, 10.0f)});
                Tint(rock, Color::Lerp(rockColour, Color::Lerp(rockColour, Color::white(), 0.3f), tone));
                // The box sits on the prop, not on the tilted stone, so it doesn't follow the
                // tilt. It takes 0.8 of the size: a 4 by 2 by 3 stone gets 3.2 by 1.6 by 2.4.
                prop->AddComponent<Engine::BoxCollider>(Vector3{0.0f, size.y * 0.3f, 0.0f}, size * 0.8f);
                break;
            }
            case PropKind::Cactus: {
                auto green = _materials.Lit(Color::white(), 0.1f);
                Tint(Part("Stem", ContentShape::Capsule, t, {0.0f, 2.6f, 0.0f}, {1.0f, 2.6f, 1.0f}, green),
                     crown);
                Tint(Part("ArmLeft", ContentShape::Capsule, t, {-0.85f, 3.0f, 0.0f}, {0.6f, 0.9f, 0.6f},
                          green),
                     crown);
                Tint(Part("ArmRight", ContentShape::Capsule, t, {0.85f, 3.7f, 0.0f}, {0.6f, 0.8f, 0.6f},
                          green),
                     crown);
                prop->AddComponent<Engine::BoxCollider>(Vector3{0.0f, 2.6f, 0.0f}, Vector3{2.2f, 5.2f, 1.0f});
                break;
            }
            // Never reached, as clouds are finished before the switch; the case keeps every kind
            // listed.
            case PropKind::Cloud:
                break;
        }
        ++placed;
    }
    return placed;
}

}  // namespace Game::Content::Levels
