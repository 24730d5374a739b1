// The built parts of a level: the launch platform, the slingshot, the ring placeholders and the
// finish line.

#include <vector>

#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Markers/LaunchPlatformColliderMarker.h"
#include "Game/Markers/RampColliderMarker.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicMaterial.h"
#include "engine/Rendering/MeshRenderer.h"

namespace Game::Content::Levels {

using Engine::Color;
using Engine::GameObject;
using Engine::Mathf;
using Engine::Transform;
using Engine::Vector3;

namespace {

void NoShadows(GameObject* go) {
    if (auto* r = go->GetComponent<Engine::MeshRenderer>()) {
        r->shadowCastingMode = Engine::ShadowCastingMode::Off;
        r->receiveShadows = false;
    }
}

}  // namespace

void LevelSceneBuilder::BuildLaunchPlatform() {
    const auto& p = _level->launchPlatform;
    const auto& st = _level->look.structures;
    Color deckColour = Colour(st.platformColor, Color(0.85f, 0.51f, 0.23f), "look.structures.platformColor");
    Color trimColour = Colour(st.platformTrimColor, Color::white(), "look.structures.platformTrimColor");
    auto deckMaterial = _materials.Lit(deckColour, 0.2f);
    auto sideMaterial = _materials.Lit(Color::Lerp(deckColour, Color::black(), 0.25f), 0.1f);
    auto trimMaterial = _materials.Lit(trimColour, 0.3f);

    GameObject* root = GameObject::Create("LaunchPlatform");
    root->transform()->SetPosition({0.0f, _level->terrain.launchHillHeight, 0.0f});
    _refs->launchPlatform = root;
    float length = p.frontZ - p.backZ;
    float midZ = (p.frontZ + p.backZ) * 0.5f;

    // The deck the plane rests on: the launch platform and the ramp the dragged plane slides on.
    GameObject* deck = Part("Deck", ContentShape::Cube, root->transform(), {0.0f, p.height * 0.5f, midZ},
                            {p.width, p.height, length}, deckMaterial);
    // The deck is slick, so the launch's speed carries the plane off the platform.
    auto slick = Engine::PhysicMaterial::Create("LaunchDeck");
    slick->dynamicFriction = slick->staticFriction = 0.04f;
    slick->frictionCombine = Engine::PhysicMaterialCombine::Minimum;
    deck->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3::one())->SetSharedMaterial(slick);
    deck->AddComponent<Markers::LaunchPlatformColliderMarker>();
    deck->AddComponent<Markers::RampColliderMarker>();
    // A darker skirt below the deck's edge, so the platform reads as a block.
    Part("Skirt", ContentShape::Cube, root->transform(), {0.0f, p.height * 0.35f, midZ},
         {p.width + 0.3f, p.height * 0.7f, length + 0.3f}, sideMaterial);

    // Plank seams across the deck.
    auto seamMaterial = _materials.Lit(Color::Lerp(deckColour, Color::black(), 0.18f), 0.1f);
    for (float z = p.backZ + 1.6f; z < p.frontZ - 0.8f; z += 1.6f)
        Part("Seam", ContentShape::Cube, root->transform(), {0.0f, p.height + 0.005f, z},
             {p.width - 1.3f, 0.02f, 0.09f}, seamMaterial);
    // Edge stripes and chevrons pointing the way.
    for (float side : {-1.0f, 1.0f}) {
        Part("EdgeStripe", ContentShape::Cube, root->transform(),
             {side * (p.width * 0.5f - 0.45f), p.height + 0.02f, midZ}, {0.4f, 0.06f, length - 0.6f},
             trimMaterial);
    }
    // Chevrons: two arms meeting at a point ahead, like a "^" seen from above: one before the
    // plane's nose, more where the plane is pulled back to.
    const float arm = 2.2f, reach = arm * 0.5f * 0.7071f;
    std::vector<float> chevrons{p.planeZ + 4.0f};
    for (float z = p.backZ + 3.0f; z < -2.0f; z += 3.2f) chevrons.push_back(z);
    for (float z : chevrons) {
        if (z > p.frontZ - 0.5f) continue;
        for (float side : {-1.0f, 1.0f}) {
            Part("Chevron", ContentShape::Cube, root->transform(),
                 {side * reach, p.height + 0.02f, z - reach}, {arm, 0.06f, 0.55f}, trimMaterial,
                 {0.0f, side * 45.0f, 0.0f});
        }
    }

    // The lip at the front that throws the plane up a little.
    if (p.lipLength > 0.1f && p.lipHeight > 0.05f) {
        Part("Lip", ContentShape::Wedge, root->transform(),
             {0.0f, p.height + p.lipHeight * 0.5f, p.frontZ + p.lipLength * 0.5f},
             {p.width, p.lipHeight, p.lipLength}, deckMaterial);
        // Its collider is a tilted box whose top is the slope, starting a little under the deck's
        // surface: a box sliding off the deck meets a crease, never an edge it could catch on.
        float angle = Mathf::Atan2(p.lipHeight, p.lipLength);
        float slope = Mathf::Sqrt(p.lipHeight * p.lipHeight + p.lipLength * p.lipLength);
        const float thickness = 0.6f;
        Vector3 normal{0.0f, Mathf::Cos(angle), -Mathf::Sin(angle)};
        Vector3 surfaceMiddle{0.0f, p.height + p.lipHeight * 0.5f, p.frontZ + p.lipLength * 0.5f};
        GameObject* ramp = GameObject::Create("LipCollider", root->transform());
        ramp->transform()->SetLocalPosition(surfaceMiddle - normal * (thickness * 0.5f));
        ramp->transform()->SetLocalRotation(Engine::Quaternion::Euler(-angle * Mathf::Rad2Deg, 0.0f, 0.0f));
        ramp->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3{p.width, thickness, slope + 0.8f})
            ->SetSharedMaterial(slick);
        ramp->AddComponent<Markers::LaunchPlatformColliderMarker>();
        ramp->AddComponent<Markers::RampColliderMarker>();
        Part("LipBase", ContentShape::Cube, root->transform(),
             {0.0f, p.height * 0.5f, p.frontZ + p.lipLength * 0.5f}, {p.width, p.height, p.lipLength},
             sideMaterial);
    }
}

void LevelSceneBuilder::BuildSlingshot() {
    const auto& p = _level->launchPlatform;
    GameObject* root = GameObject::Create("Slingshot");
    root->transform()->SetPosition({0.0f, DeckTop(), 0.0f});
    _refs->slingshotPolesParent = root->transform();

    BuildPole("PoleLeft", -p.poleSpacing * 0.5f, root->transform(), false);
    BuildPole("PoleRight", p.poleSpacing * 0.5f, root->transform(), true);

    GameObject* create = GameObject::Create("CreatePlanePoint", root->transform());
    create->transform()->SetLocalPosition({0.0f, 1.0f, p.planeZ});
    _refs->createPlanePoint = create->transform();
    GameObject* rear = GameObject::Create("MinPlanePositionZPoint", root->transform());
    rear->transform()->SetLocalPosition({0.0f, 0.0f, p.rearLimitZ});
    _refs->minPlanePositionZPoint = rear->transform();
    GameObject* look = GameObject::Create("PlaneLookAtPoint", root->transform());
    look->transform()->SetLocalPosition({0.0f, 0.0f, p.planeZ + 60.0f});
    _refs->planeLookAtPoint = look->transform();

    // The drag-to-launch handler on its touch area (the gameplay handler opens the area for input).
    GameObject* touchArea = GameObject::Create("PlaneDragTouchArea");
    auto* drag = touchArea->AddComponent<UI::Handlers::Others::PlaneDragHandler>();
    drag->slingshotPolesParent = root->transform();
    drag->minPlanePositionZPoint = rear->transform();
    drag->planeLookAtPoint = look->transform();
    // The slingshot's strength: a full pull at slingshot level 0 throws the first plane about
    // 350 m, and every slingshot level adds a stretch a player sees (content/README.md). The
    // level data in Levels/Levels.json carries the same pair; a mismatch is logged at each load.
    drag->minLaunchSpeedMultiplier = 14.0f;
    drag->extraLaunchSpeedMultiplierPerSlingshotLevel = 7.0f;
    _refs->planeDragHandler = drag;
}

void LevelSceneBuilder::BuildPole(const char* name, float x, Transform* parent, bool right) {
    const auto& p = _level->launchPlatform;
    const auto& st = _level->look.structures;
    auto wood =
        _materials.Lit(Colour(st.poleColor, Color(0.48f, 0.29f, 0.16f), "look.structures.poleColor"), 0.1f);
    auto band = _materials.Lit(
        Colour(st.poleBandColor, Color(0.91f, 0.26f, 0.23f), "look.structures.poleBandColor"), 0.35f);
    auto white = _materials.Lit(Color(0.96f, 0.96f, 0.96f), 0.3f);

    GameObject* pole = GameObject::Create(name, parent);
    pole->transform()->SetLocalPosition({x, 0.0f, 0.0f});
    Transform* t = pole->transform();
    Part("Base", ContentShape::Cube, t, {0.0f, 0.3f, 0.0f}, {1.5f, 0.6f, 1.5f}, wood);
    Part("Post", ContentShape::Cylinder, t, {0.0f, p.poleHeight * 0.5f, 0.0f}, {0.8f, p.poleHeight, 0.8f},
         wood);
    // Red and white bands make the poles readable from far away.
    int bands = Mathf::Max(2, static_cast<int>(p.poleHeight / 1.4f));
    for (int i = 0; i < bands; ++i) {
        float y = 1.0f + static_cast<float>(i) * (p.poleHeight - 1.6f) / static_cast<float>(bands - 1);
        Part("Band", ContentShape::Cylinder, t, {0.0f, y, 0.0f}, {0.9f, 0.36f, 0.9f},
             i % 2 == 0 ? band : white);
    }
    // The fork: the top bends outwards, as on a slingshot.
    float outward = right ? 1.0f : -1.0f;
    Part("Fork", ContentShape::Cylinder, t, {outward * 0.22f, p.poleHeight + 0.5f, 0.0f},
         {0.66f, 1.2f, 0.66f}, wood, {0.0f, 0.0f, -outward * 18.0f});
    Part("Cap", ContentShape::Sphere, t, {outward * 0.42f, p.poleHeight + 1.12f, 0.0f}, {0.95f, 0.95f, 0.95f},
         band);

    GameObject* anchor = GameObject::Create("RopeAnchor", t);
    anchor->transform()->SetLocalPosition({-outward * 0.2f, p.poleHeight - 0.35f, 0.0f});
    (right ? _refs->rightSlingshotPoleSlingshotConnectionParent
           : _refs->leftSlingshotPoleSlingshotConnectionParent) = anchor->transform();
}

void LevelSceneBuilder::BuildRings() {
    const auto& r = _level->rings;
    if (r.count <= 0) return;
    const auto& s = _level->terrain;
    Color gold = Colour(_level->look.props.ringColor, Color(1.0f, 0.78f, 0.23f), "look.props.ringColor");
    auto material = _materials.Glowing(gold, gold * 0.35f, 0.7f);
    GameObject* root = GameObject::Create("Rings");
    for (int i = 0; i < r.count; ++i) {
        float z = r.startZ + static_cast<float>(i) * r.spacing;
        if (z > _level->finishLine.z - 20.0f || !_terrain->Contains(0.0f, z)) break;
        // Alternate a little to each side of the corridor's centre.
        float x = LevelTerrain::CorridorCenterX(s, z) + ((i % 2 == 0) ? -6.0f : 6.0f);
        float ground = Mathf::Max(_terrain->HeightAt(x, z), s.waterLevel);
        float d = r.radius * 2.0f;
        (void)d;
        GameObject* ring = BuildSpeedRing(root->transform(), {x, ground + r.height, z}, material);
        if (ring != nullptr) _refs->rings.emplace_back(ring);
    }
}

void LevelSceneBuilder::BuildFinishLine() {
    _refs->finishLine = BuildFinishGate("FinishLine", _level->finishLine);
    if (const auto& alternative = _level->alternativeFinishLine) {
        // Only one of the two lines is ever active: each goes with its object set.
        _refs->alternativeFinishLine = BuildFinishGate("AlternativeFinishLine", *alternative);
        _refs->usualObjects.emplace_back(_refs->finishLine);
        _refs->alternativeObjects.emplace_back(_refs->alternativeFinishLine);
    }
}

GameObject* LevelSceneBuilder::BuildFinishGate(const char* name, const LevelDescription::FinishLine& f) {
    const auto& st = _level->look.structures;
    Color a = Colour(st.finishColorA, Color::white(), "look.structures.finishColorA");
    Color b = Colour(st.finishColorB, Color(0.13f, 0.16f, 0.19f), "look.structures.finishColorB");
    Color wallColour =
        Colour(st.finishWallColor, Color(1.0f, 0.88f, 0.35f), "look.structures.finishWallColor");
    wallColour.a = 0.28f;
    auto matA = _materials.Lit(a, 0.3f), matB = _materials.Lit(b, 0.3f);

    float cx = LevelTerrain::CorridorCenterX(_level->terrain, f.z);
    float half = f.width * 0.5f;
    float water = _level->terrain.waterLevel;
    float groundLeft = Mathf::Max(_terrain->HeightAt(cx - half, f.z), water);
    float groundRight = Mathf::Max(_terrain->HeightAt(cx + half, f.z), water);
    float groundMid = Mathf::Max(_terrain->HeightAt(cx, f.z), water);
    float base = Mathf::Min(groundMid, Mathf::Min(groundLeft, groundRight));
    float top = Mathf::Max(groundMid, Mathf::Max(groundLeft, groundRight)) + f.height;

    GameObject* root = GameObject::Create(name);
    root->transform()->SetPosition({cx, base, f.z});
    Transform* t = root->transform();

    // Chequered posts from the ground up to the banner.
    const float block = 2.6f;
    for (float side : {-1.0f, 1.0f}) {
        float ground = (side < 0.0f ? groundLeft : groundRight) - base;
        int n = Mathf::Max(1, Mathf::CeilToInt((top - base - ground) / block));
        float step = (top - base - ground) / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            Part(side < 0.0f ? "PostLeft" : "PostRight", ContentShape::Cube, t,
                 {side * half, ground + step * (static_cast<float>(i) + 0.5f), 0.0f}, {2.2f, step, 2.2f},
                 i % 2 == 0 ? matA : matB);
        }
    }
    // The banner: two rows of chequers across the top.
    int columns = Mathf::Max(2, Mathf::RoundToInt(f.width / block));
    float cell = f.width / static_cast<float>(columns);
    for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < columns; ++c) {
            float x = -half + cell * (static_cast<float>(c) + 0.5f);
            float y = top - base - block * (static_cast<float>(row) + 0.5f);
            GameObject* tile = Part("Banner", ContentShape::Cube, t, {x, y, 0.0f}, {cell, block, 0.8f},
                                    (c + row) % 2 == 0 ? matA : matB);
            NoShadows(tile);
        }
    }
    // The see-through wall the player flies through; it fades when the line is reached.
    GameObject* wall = Part("Wall", ContentShape::Cube, t, {0.0f, (top - base) * 0.5f, 0.0f},
                            {f.width, top - base, 0.15f}, _materials.Transparent(wallColour, 0.2f));
    NoShadows(wall);
    GameObject* trigger = GameObject::Create("FinishTrigger", t);
    trigger->transform()->SetLocalPosition({0.0f, (top - base) * 0.5f + f.height * 0.5f, 0.0f});
    auto* box = trigger->AddComponent<Engine::BoxCollider>(Vector3::zero(),
                                                           Vector3{f.width, (top - base) + f.height, 6.0f});
    box->SetIsTrigger(true);
    return root;
}

}  // namespace Game::Content::Levels
