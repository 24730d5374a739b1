// What the level places for play: speed rings, coin groups, coin spawn areas and the math-gate
// layouts. Pickups that would stand off the terrain or underground are logged and left out, so
// a slip in a level file costs a coin, never the level.

#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Pickups/PickupTemplates.h"
#include "Game/Features/Collectibles/CollectibleItem.h"
#include "Game/Features/Collectibles/CollectibleItemGroup.h"
#include "Game/Objects/Others/CurrencySpawnArea.h"
#include "Game/Objects/Others/PathCurrencyGenerator.h"
#include "Game/Objects/RingObject.h"
#include "Game/qmr/DynamicDifficultySystem.h"
#include "Game/qmr/GateBehaviour.h"
#include "Game/qmr/GatesHandler.h"
#include "Game/qmr/GravityGateEffect.h"
#include "Game/qmr/MultiplicatorMoneyGateEffect.h"
#include "Game/qmr/ShieldGateEffect.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/MeshRenderer.h"

namespace Game::Content::Levels {

using Engine::GameObject;
using Engine::Mathf;
using Engine::Vector3;
using Halvorn::Utility::LogWrapper::GameLog;
using Pickups::PickupTemplates;

namespace {
// Given to the objects of the spawn areas and gates, whose trigger boxes fill the air that the
// area or gate covers.
constexpr int kIgnoreRaycastLayer = 2;
}

// Turns a level file's position into a world one. x is an offset from the corridor's centre line
// at that z, and height counts from the ground or the water, whichever is higher. With the centre
// at 12, x -3, ground 4, water level 6 and height 5, the point is x 9, y 11. On false, out is left
// untouched, so callers must skip the item.
bool LevelSceneBuilder::CorridorPoint(float x, float z, float height, const char* what, Vector3& out) const {
    float wx = LevelTerrain::CorridorCenterX(_level->terrain, z) + x;
    if (!_terrain->Contains(wx, z)) {
        GameLog::LogWarning("Levels", std::string(what) + " at z " + GameLog::GetMessageText(z) +
                                          " is off the terrain of " + _level->levelName + "; left out");
        return false;
    }
    // Written as a negated test so that a NaN height is refused too: every comparison with NaN is
    // false. A height of exactly 0 passes.
    if (!(height >= 0.0f)) {
        GameLog::LogWarning("Levels", std::string(what) + " at z " + GameLog::GetMessageText(z) +
                                          " would be underground in " + _level->levelName + "; left out");
        return false;
    }
    // Taking the water level as the floor keeps a pickup above the surface where the terrain dips
    // below it.
    float ground = Mathf::Max(_terrain->HeightAt(wx, z), _level->terrain.waterLevel);
    out = {wx, ground + height, z};
    return true;
}

// Makes one ring from the registered template, or returns null with a warning when there is none,
// so callers have to check the result. A null material leaves the ring with the template's own
// look.
GameObject* LevelSceneBuilder::BuildSpeedRing(Engine::Transform* parent, Vector3 position,
                                              std::shared_ptr<Engine::Material> material) {
    GameObject* ring = Engine::Templates::Instantiate(PickupTemplates::kRingPickup, position,
                                                      Engine::Quaternion::identity(), parent);
    if (ring == nullptr) {
        GameLog::LogWarning("Levels", "the speed ring template is missing; the ring is left out");
        return nullptr;
    }
    if (material)
        if (auto* visual = ring->GetComponentInChildren<Objects::RingObject>(true))
            if (auto* r = visual->meshRenderer.get()) {
                // The renderer and the ring's opaqueMaterial are set together; changing one alone
                // would leave the ring drawn with something other than the opaque material it
                // remembers.
                r->SetSharedMaterial(material);
                visual->opaqueMaterial = material;
            }
    return ring;
}

// Gathers the level's pickups under one root. Each Build call reads its own list from the level
// description and skips bad entries by itself, so one failing entry does not stop the next
// builder.
void LevelSceneBuilder::BuildPickups() {
    GameObject* root = GameObject::Create("Pickups");
    // Every level adapts to the player: its start runs once before each flight.
    _refs->dynamicDifficultySystem = GameObject::Create("DynamicDifficultySystem", root->transform())
                                         ->AddComponent<qmr::DynamicDifficultySystem>();
    BuildCoinGroups(root->transform());
    BuildSpawnAreas(root->transform());
    BuildGates(root->transform());
    BuildCollectibles(root->transform());
    BuildEventCollectables(root->transform());
    const auto& path = _level->pickups.pathGroups;
    // No generator is made when the level lists no path groups. If names are listed but none is
    // registered, the generator exists with an empty template list.
    if (!path.empty()) {
        GameObject* go = GameObject::Create("PathCurrencyGenerator", root->transform());
        auto* generator = go->AddComponent<Objects::Others::PathCurrencyGenerator>();
        for (const std::string& name : path) {
            // Checked before Get, so that just registered templates reach the generator. A name
            // listed twice is added twice.
            if (!Engine::Templates::IsRegistered(name)) {
                GameLog::LogWarning("Levels", "unknown coin group '" + name + "' in pathGroups of " +
                                                  _level->levelName + "; skipped");
                continue;
            }
            generator->currencyCollectiblesGroupTemplates.push_back(Engine::Templates::Get(name));
        }
    }
}

void LevelSceneBuilder::BuildCoinGroups(Engine::Transform* parent) {
    int index = 0;
    for (const auto& g : _level->pickups.coinGroups) {
        // Counted before any check, so object names and warnings give the group's place in the
        // level file, starting at 1. If the second of three groups is skipped, CoinGroup_1 and
        // CoinGroup_3 remain.
        ++index;
        Vector3 p;
        if (!CorridorPoint(g.x, g.z, g.height, "coin group", p)) continue;
        // The value is only tested here; the row below receives the original text, so text that is
        // not a number has to be stopped at this point.
        if (g.count <= 0 || !Engine::BigInteger::TryParse(g.value)) {
            GameLog::LogWarning("Levels", "coin group " + std::to_string(index) + " of " + _level->levelName +
                                              " has no coins or no valid value; skipped");
            continue;
        }
        GameObject* group = GameObject::Create("CoinGroup_" + std::to_string(index), parent);
        group->transform()->SetPosition(p);
        // Bounds what a level file can ask for: a count of 80 with spacing 0.5 becomes 50 coins
        // with spacing 2. The count needs no lower bound, since zero and less were refused above.
        PickupTemplates::BuildCoinRow(g.shape, Mathf::Min(g.count, 50), Mathf::Clamp(g.spacing, 2.0f, 50.0f),
                                      g.value, group);
    }
}

// The level file gives an area by its near edge (z) and its bottom, while the box collider is
// centred on its object, so both are converted to a centre first.
void LevelSceneBuilder::BuildSpawnAreas(Engine::Transform* parent) {
    for (const auto& a : _level->pickups.spawnAreas) {
        if (!Engine::Templates::IsRegistered(a.group)) {
            GameLog::LogWarning("Levels", "unknown coin group '" + a.group + "' for a spawn area of " +
                                              _level->levelName + "; skipped");
            continue;
        }
        // Half the length, with the length held to at least 1. An area at z 100 with length 30
        // gets half 15, its centre at z 115 and a box 30 deep.
        float half = Mathf::Max(a.length, 1.0f) * 0.5f;
        Vector3 centre;
        // A bottom of 5 and a height of 10 put the centre 10 above the ground or water. The x
        // offset of 0 keeps the area on the corridor's centre line.
        if (!CorridorPoint(0.0f, a.z + half, a.bottom + a.height * 0.5f, "coin spawn area", centre)) continue;
        GameObject* go = GameObject::Create("CoinSpawnArea", parent);
        go->SetLayer(kIgnoreRaycastLayer);
        go->transform()->SetPosition(centre);
        auto* box = go->AddComponent<Engine::BoxCollider>(
            Vector3::zero(), Vector3{Mathf::Max(a.width, 1.0f), Mathf::Max(a.height, 1.0f), half * 2.0f});
        box->SetIsTrigger(true);
        auto* area = go->AddComponent<Objects::Others::CurrencySpawnArea>();
        area->spawnFloored = a.floored;
        area->spawnRandomly = a.random;
        // A negative amount becomes 0, and a large one stops at 64.
        area->spawnAmount = Mathf::Clamp(a.amount, 0, 64);
        // The one step of the level file serves as the overall minimum distance and as the minimum
        // along each axis.
        area->minDistanceBetweenCurrencyCollectibles = a.step;
        area->minXDistanceBetweenCurrencyCollectibles = a.step;
        area->minYDistanceBetweenCurrencyCollectibles = a.step;
        area->minZDistanceBetweenCurrencyCollectibles = a.step;
        area->currencyCollectiblesGroupTemplate = Engine::Templates::Get(a.group);
        // The area is handed the trigger box made above, so the collider has to be added and sized
        // first.
        area->meshTrigger = box;
    }
}

void LevelSceneBuilder::BuildGates(Engine::Transform* parent) {
    const auto& pickups = _level->pickups;
    if (pickups.gateLayouts.empty()) return;
    GameObject* root = GameObject::Create("Gates", parent);
    auto* handler = root->AddComponent<qmr::GatesHandler>();
    // Only "house" and "western" set the level. For "sabana", and after the warning for an unknown
    // name, the handler keeps the value it was created with.
    if (pickups.gatesLevel == "house") {
        handler->level = qmr::GatesHandler::Level::house;
    } else if (pickups.gatesLevel == "western") {
        handler->level = qmr::GatesHandler::Level::western;
    } else if (pickups.gatesLevel != "sabana") {
        GameLog::LogWarning("Levels", "unknown gatesLevel '" + pickups.gatesLevel + "' in " +
                                          _level->levelName + "; sabana used");
    }
    int layoutIndex = 0;
    for (const auto& layout : pickups.gateLayouts) {
        GameObject* layoutRoot =
            GameObject::Create("Layout_" + std::to_string(layoutIndex++), root->transform());
        // Registered before its gates are built, so a layout whose gates are all left out still
        // holds its place and the handler's list stays in the order of the level file.
        handler->gates.emplace_back(layoutRoot);
        for (const auto& g : layout.gates) {
            Vector3 p;
            if (!CorridorPoint(g.x, g.z, g.height, "gate", p)) continue;
            // The effect is settled before any object is created, so an unknown kind can be
            // skipped without leaving a half-built gate. Each gate gets an effect object of its
            // own, so settings are not shared between gates.
            std::shared_ptr<qmr::GateEffect> effect;
            Engine::Color colour;
            if (g.kind == "Money") {
                auto money = std::make_shared<qmr::MultiplicatorMoneyGateEffect>();
                money->multiplicator = g.multiplicator;
                effect = money;
                // The sign picks the colour: zero and above is green, below zero is red.
                colour = g.multiplicator >= 0.0f ? Engine::Color(0.25f, 0.85f, 0.35f)
                                                 : Engine::Color(0.9f, 0.3f, 0.25f);
            } else if (g.kind == "Push") {
                auto push = std::make_shared<qmr::GravityGateEffect>();
                push->gravityModifer = g.push;
                push->duration = Mathf::Clamp(g.duration, 0.0f, 10.0f);
                push->activateRocket = g.rocket;
                effect = push;
                colour = Engine::Color(0.3f, 0.6f, 1.0f);
            } else if (g.kind == "Shield") {
                auto shield = std::make_shared<qmr::ShieldGateEffect>();
                shield->shieldDuration = Mathf::Clamp(g.duration, 0.0f, 30.0f);
                effect = shield;
                colour = Engine::Color(0.75f, 0.45f, 1.0f);
            } else {
                GameLog::LogWarning(
                    "Levels", "unknown gate kind '" + g.kind + "' in " + _level->levelName + "; skipped");
                continue;
            }
            // One width sizes the whole gate, which is square. A width of 10 gives posts at x -5
            // and 5, each 10 tall, and a 10 by 10 panel; a width of 2 is raised to 4.
            float w = Mathf::Clamp(g.width, 4.0f, 60.0f);
            GameObject* gate = GameObject::Create("Gate_" + g.kind, layoutRoot->transform());
            gate->transform()->SetPosition(p);
            // Posts are centred on the gate's origin, so the height in the level file is that of
            // the gate's middle. A gate 10 wide at height 5 has its posts' feet at ground level.
            Part("PostLeft", ContentShape::Cube, gate->transform(), {-w * 0.5f, 0.0f, 0.0f}, {0.8f, w, 0.8f},
                 _materials.Lit(Engine::Color::white(), 0.4f));
            Part("PostRight", ContentShape::Cube, gate->transform(), {w * 0.5f, 0.0f, 0.0f}, {0.8f, w, 0.8f},
                 _materials.Lit(Engine::Color::white(), 0.4f));
            Engine::Color glass = colour;
            glass.a = 0.4f;
            GameObject* panel = Part("Panel", ContentShape::Cube, gate->transform(), Vector3::zero(),
                                     {w, w, 0.1f}, _materials.Transparent(glass, 0.3f));
            // The see-through panel would otherwise throw a shadow as if it were solid; the posts
            // keep theirs.
            if (auto* r = panel->GetComponent<Engine::MeshRenderer>())
                r->shadowCastingMode = Engine::ShadowCastingMode::Off;
            // The gate's own object is its trigger, so a gate destroyed when passed goes whole.
            gate->SetLayer(kIgnoreRaycastLayer);
            // The trigger is 3 deep against the panel's 0.1, since a thin volume is easily stepped
            // over by a fast body between two physics steps.
            gate->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3{w, w, 3.0f})->SetIsTrigger(true);
            auto* behaviour = gate->AddComponent<qmr::GateBehaviour>();
            behaviour->effects = {effect};
            // The blink uses the opaque colour, not the copy whose alpha was lowered for the
            // glass.
            behaviour->planeColorBlinkColor = colour;
            behaviour->destroyOnPickup = g.destroyOnPickup;
            behaviour->text = g.text;
        }
    }
}

// Builds one object per collectible group and places its items beneath it. The id is checked first
// because it is cast straight to the group enum, and a cast does not refuse other numbers.
void LevelSceneBuilder::BuildCollectibles(Engine::Transform* parent) {
    using namespace Features::Collectibles;
    for (const auto& g : _level->pickups.collectibleGroups) {
        if (g.id != 1 && g.id != 2) {
            GameLog::LogWarning("Levels", "collectible group id " + std::to_string(g.id) + " in " +
                                              _level->levelName + " is neither 1 nor 2; skipped");
            continue;
        }
        GameObject* go = GameObject::Create("CollectibleGroup_" + std::to_string(g.id), parent);
        auto* group = go->AddComponent<CollectibleItemGroup>();
        group->id = static_cast<CollectibleItemGroupIdEnum>(g.id);
        group->isPersistent = g.persistent;
        // A negative reward in the level file counts as none.
        group->rewardAmount = Mathf::Max(g.rewardAmount, 0);
        for (const auto& item : g.items) {
            Vector3 p;
            if (!CorridorPoint(item.x, item.z, item.height, "collectible", p)) continue;
            GameObject* itemObject = Engine::Templates::Instantiate(
                PickupTemplates::kCollectibleItem, p, Engine::Quaternion::identity(), go->transform());
            auto* component = itemObject != nullptr ? itemObject->GetComponent<CollectibleItem>() : nullptr;
            if (component == nullptr) continue;
            component->Id = item.id;
            // Only items that were placed and carry the component are listed, so the group can
            // hold fewer items than the level file names.
            group->items.emplace_back(component);
        }
    }
}

}  // namespace Game::Content::Levels
