/*
 * Adds the rockets, the golden-wings look and the flight trails to a plane that
 * PlaneTemplateBuilder has already put together. Its three entry points work on the same
 * PlaneParts and do not call each other. AttachRockets searches the main body's hierarchy for
 * drawn groups, so the drawn shapes must be in place before it runs. AttachFlightEffects instead
 * picks wings out of the jointed parts by their markers. Effects are mostly made idle and handed
 * to a controller, a rocket or the model, which decide when they show.
 */
#include "Game/Content/Planes/PlaneBoostsBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "Game/Features/Fx/PlaneModelFxController.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneGoldenWingsBehavior.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Markers/WingMarker.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/Rocket.h"
#include "Game/Objects/Others/RocketsGroup.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Gradient.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Rendering/TrailRenderer.h"

namespace Game::Content::Planes {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

// The rocket's body colour by upgrade level: each level reads as a better rocket.
const Color kLevelColours[PlaneBoostsBuilder::kRocketLevels] = {
    Color(0.95f, 0.95f, 0.95f), Color(0.55f, 0.78f, 1.0f), Color(0.45f, 0.9f, 0.45f),
    Color(0.78f, 0.5f, 1.0f), Color(1.0f, 0.8f, 0.2f)};

// tailZ is the rear face of the rocket, a negative z in its frame, so a longer rocket passes a
// value further back.
Engine::ParticleSystem* MakeFlame(Transform* rocket, float tailZ) {
    GameObject* go = GameObject::Create("Flame", rocket);
    go->transform()->SetLocalPosition({0.0f, 0.0f, tailZ});
    // Shapes emit along local +z: turn it to point out of the nozzle.
    go->transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    // The flame stays out until something plays it; the rocket holds the pointer for that.
    ps->playOnAwake = false;
    auto& m = ps->main();
    m.startLifetime = Engine::RandomRange(0.15f, 0.3f);
    m.startSpeed = Engine::RandomRange(5.0f, 8.0f);
    m.startSize = Engine::RandomRange(0.25f, 0.45f);
    m.startColor = Engine::RandomColor(Color(1.0f, 0.85f, 0.3f), Color(1.0f, 0.45f, 0.1f));
    // Particles stay where they were emitted in the world, so a moving rocket draws its flame out
    // behind it.
    m.simulationSpace = Engine::ParticleSimulationSpace::World;
    // A ceiling with plenty of room: 90 a second living at most 0.3 seconds gives about 27 at
    // once.
    m.maxParticles = 120;
    ps->emission().rateOverTime = 90.0f;
    ps->shape().angle = 8.0f;
    ps->shape().radius = 0.06f;
    ps->colorOverLifetime().enabled = true;
    // The end colour has zero alpha, so particles fade out instead of vanishing at full strength.
    ps->colorOverLifetime().color = Engine::Gradient::Between(Color::white(), Color(1.0f, 0.3f, 0.1f, 0.0f));
    return ps;
}

// A single cloud for the moment a rocket appears: no steady emission, just one burst of 18
// particles in all directions.
Engine::ParticleSystem* MakePuff(Transform* rocket) {
    GameObject* go = GameObject::Create("Puff", rocket);
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    ps->playOnAwake = false;
    auto& m = ps->main();
    m.looping = false;
    // As long as the longest particle life, so the system ends about when the last of the burst
    // has faded.
    m.duration = 0.6f;
    m.startLifetime = Engine::RandomRange(0.3f, 0.6f);
    m.startSpeed = Engine::RandomRange(1.5f, 3.5f);
    m.startSize = Engine::RandomRange(0.3f, 0.6f);
    m.startColor = Color(1.0f, 1.0f, 1.0f, 0.8f);
    m.simulationSpace = Engine::ParticleSimulationSpace::World;
    ps->emission().rateOverTime = 0.0f;
    ps->emission().bursts.push_back({0.0f, 18, 1, 0.01f});
    ps->shape().shapeType = Engine::ParticleShapeType::Sphere;
    ps->shape().radius = 0.3f;
    // The whole object is switched off, so showing the puff means activating the object first and
    // not just playing the system.
    go->SetActive(false);
    return ps;
}

// These names decide what belongs to the rocket. Any other child of the group, such as the pylon,
// is not picked up and stays where it is.
bool IsRocketShape(const std::string& name) {
    return name == "Rocket" || name == "RocketTip" || name == "RocketFin";
}

}  // namespace

int PlaneBoostsBuilder::AttachRockets(const PlaneParts& parts, ContentMaterials& materials) {
    if (parts.mainBody == nullptr) return 0;
    // Groups are gathered first and changed afterwards, because the loop below adds and moves
    // objects in the same hierarchy the walk goes through.
    std::vector<GameObject*> groups;
    parts.mainBody->gameObject()->ForEachInHierarchy([&groups](const GameObject* go) {
        if (go->name().rfind("RocketMount", 0) == 0) groups.push_back(const_cast<GameObject*>(go));
    });
    int layer = parts.mainBody->gameObject()->layer();
    for (GameObject* group : groups) {
        Transform* g = group->transform();
        // Collected up front for the same reason: moving a shape to its rocket changes the group's
        // child list.
        std::vector<GameObject*> shapes;
        for (int i = 0; i < g->childCount(); ++i)
            if (IsRocketShape(g->GetChild(i)->gameObject()->name()))
                shapes.push_back(g->GetChild(i)->gameObject());
        // A group without rocket shapes is left untouched and gets no RocketsGroup.
        if (shapes.empty()) continue;
        // The rocket's centre is its body's; the model's shapes are laid out around it.
        Vector3 centre = shapes.front()->transform()->localPosition();
        // The body shape's position wins; without one, the first shape found stays the centre.
        for (GameObject* s : shapes)
            if (s->name() == "Rocket") centre = s->transform()->localPosition();
        // The side comes from the name of the part that carries the group, for instance
        // "WingLeft".
        bool left =
            g->parent() != nullptr && g->parent()->gameObject()->name().find("Left") != std::string::npos;

        // Level 0 has to come first. It moves the drawn shapes under its own rocket, which makes
        // their local positions relative to the rocket's centre, and the later levels copy the
        // shapes and read those positions.
        for (int level = 0; level < kRocketLevels; ++level) {
            GameObject* rocketObject = GameObject::Create("Rocket" + std::to_string(level + 1), g);
            rocketObject->SetLayer(layer);
            rocketObject->transform()->SetLocalPosition(centre);
            // Runs from 1.0 at level 0 to 1.48 at level 4.
            float length = 1.0f + 0.12f * static_cast<float>(level);
            for (GameObject* s : shapes) {
                GameObject* look =
                    level == 0 ? s : Engine::Object::Instantiate(s, rocketObject->transform(), false);
                // Keeping the world pose leaves the drawn rocket exactly where it was while its
                // parent changes.
                if (level == 0) s->transform()->SetParent(rocketObject->transform(), true);
                Vector3 p = s->transform()->localPosition();
                // Tips and fins are moved out and not stretched: a tip 0.5 ahead of the centre
                // sits at 0.62 on level 2, where the length is 1.24.
                if (level > 0) look->transform()->SetLocalPosition({p.x, p.y, p.z * length});
                if (look->name() == "Rocket") {
                    // Only the body is stretched, along z. Level 0 multiplies by 1, so the source
                    // shape keeps its scale and the factors do not build up from level to level.
                    look->transform()->SetLocalScale(
                        Vector3::Scale(s->transform()->localScale(), {1.0f, length, 1.0f}));
                    if (auto* r = look->GetComponent<Engine::MeshRenderer>())
                        r->SetSharedMaterial(materials.Lit(kLevelColours[level], 0.55f));
                }
            }
            auto* rb = rocketObject->AddComponent<Engine::Rigidbody>();
            rb->SetMass(0.2f);
            // Kinematic, so the rocket rides along with its parent instead of falling off the
            // wing.
            rb->SetIsKinematic(true);
            // The box grows with the rocket, and its rear face at half of 1.1 times the length is
            // where the flame is placed below: -0.55 on level 0, about -0.81 on level 4.
            rocketObject->AddComponent<Engine::BoxCollider>(Vector3::zero(),
                                                            Vector3(0.22f, 0.22f, 1.1f * length));
            auto* rocket = rocketObject->AddComponent<Objects::Others::Rocket>();
            rocket->rocketRigidbody = rb;
            rocket->isLeftRocket = left;
            rocket->fireParticleSystem = MakeFlame(rocketObject->transform(), -0.55f * length);
            rocket->onSpawnParticleSystem = MakePuff(rocketObject->transform());
        }
        // Added last, when all levels already hang below the group.
        group->AddComponent<Objects::Others::RocketsGroup>();
    }
    return static_cast<int>(groups.size());
}

void PlaneBoostsBuilder::AttachGoldenWings(const PlaneParts& parts, ContentMaterials& materials) {
    if (parts.root == nullptr || parts.model == nullptr || parts.mainBody == nullptr) return;
    namespace OB = Features::PlaneFlight::PlaneBehaviors::OtherBehaviors;
    // A plane built with its behaviours turned off has no such component; it then gets the sparkle
    // but no gold material.
    if (auto* wings = parts.root->GetComponent<OB::PlaneGoldenWingsBehavior>())
        wings->goldenWingsMaterial =
            materials.Glowing(Color(1.0f, 0.78f, 0.18f), Color(0.45f, 0.3f, 0.02f), 0.9f);
    // A sparkle over the plane while the wings are golden.
    GameObject* go = GameObject::Create("GoldenWingsSparkle", parts.mainBody->transform());
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    auto& m = ps->main();
    m.startLifetime = Engine::RandomRange(0.4f, 0.8f);
    m.startSpeed = Engine::RandomRange(0.2f, 1.0f);
    m.startSize = Engine::RandomRange(0.08f, 0.2f);
    m.startColor = Engine::RandomColor(Color(1.0f, 0.95f, 0.6f), Color(1.0f, 0.75f, 0.2f));
    m.simulationSpace = Engine::ParticleSimulationSpace::World;
    ps->emission().rateOverTime = 60.0f;
    ps->shape().shapeType = Engine::ParticleShapeType::Box;
    // Wide across the span and thin in height, so the sparkles come from a flat sheet around the
    // wings.
    ps->shape().boxSize = {5.0f, 0.3f, 1.2f};
    // The model keeps the object itself, and the sparkle is shown by activating it.
    parts.model->goldenWingsFX = go;
    go->SetActive(false);
}

void PlaneBoostsBuilder::AttachFlightEffects(const PlaneParts& parts) {
    if (parts.model == nullptr || parts.mainBody == nullptr) return;
    auto* fx = parts.model->gameObject()->AddComponent<Features::Fx::PlaneModelFxController>();
    fx->plane = parts.vehicle;
    // The tips of the outermost parts on either side carry the trails.
    std::vector<Transform*> tips;
    // On each side the wing part furthest from the centre line wins, measured by the size of its
    // local x. Tails carry "Left" and "Right" too but are passed over unless they are marked as
    // wings.
    for (const char* side : {"Left", "Right"}) {
        GameObject* outer = nullptr;
        for (GameObject* go : parts.partObjects)
            if (go->name().find(side) != std::string::npos &&
                go->GetComponent<Markers::WingMarker>() != nullptr &&
                (outer == nullptr || std::abs(go->transform()->localPosition().x) >
                                         std::abs(outer->transform()->localPosition().x)))
                outer = go;
        // A side without a wing simply gets no trails; the streaks at the fuselage are made in
        // either case.
        if (outer == nullptr) continue;
        auto* box = outer->GetComponent<Engine::BoxCollider>();
        // A part without a box counts as 2 m wide.
        float half = box != nullptr ? box->size().x * 0.5f : 1.0f;
        // The direction follows the part's position and not its name. The default left wing, 3 m
        // wide at x -1.87, gets its tip at -1.5 in its own frame, which is -3.37 on the plane.
        float x = outer->transform()->localPosition().x < 0.0f ? -half : half;
        GameObject* tip = GameObject::Create(std::string("WingTip") + side, outer->transform());
        tip->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        tips.push_back(tip->transform());
    }
    Features::Fx::PlaneModelFxController::SpeedTrailSetup speed;
    for (Transform* tip : tips) {
        GameObject* line = GameObject::Create("Trail", tip);
        auto* trail = line->AddComponent<Engine::TrailRenderer>();
        trail->time = 0.6f;
        // Full width at the wing and nothing at the end, so the line tapers off as it fades.
        trail->SetWidths(0.12f, 0.0f);
        trail->SetColors(Color(1.0f, 1.0f, 1.0f, 0.55f), Color(1.0f, 1.0f, 1.0f, 0.0f));
        // The two kinds of trail go into separate lists, so the controller can use one without the
        // other.
        fx->trails.emplace_back(trail);
        GameObject* wind = GameObject::Create("WindTrail", tip);
        wind->transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        auto* ps = wind->AddComponent<Engine::ParticleSystem>();
        ps->main().startLifetime = 0.5f;
        ps->main().startSpeed = 0.5f;
        // Two puffs a metre, a little bigger, read as the same streak at half the particles.
        ps->main().startSize = Engine::RandomRange(0.11f, 0.2f);
        ps->main().startColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
        ps->main().simulationSpace = Engine::ParticleSimulationSpace::World;
        // Emission depends on distance alone: a plane standing still leaves nothing, and 10 m of
        // flight leaves about 20 puffs at any speed.
        ps->emission().rateOverTime = 0.0f;
        ps->emission().rateOverDistance = 2.0f;
        ps->shape().enabled = false;
        fx->trailsNew.emplace_back(ps);
    }
    // Streaks that rush past the fuselage once the plane is fast.
    GameObject* streaks = GameObject::Create("SpeedTrails", parts.mainBody->transform());
    // Starts ahead of the body's centre and is turned around, so the streaks run back along the
    // fuselage. At 20 to 30 m/s for 0.25 seconds each covers 5 to 7.5 m.
    streaks->transform()->SetLocalPosition({0.0f, 0.0f, 2.5f});
    streaks->transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto* ps = streaks->AddComponent<Engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->main().startLifetime = 0.25f;
    ps->main().startSpeed = Engine::RandomRange(20.0f, 30.0f);
    ps->main().startSize = Engine::RandomRange(0.05f, 0.1f);
    ps->main().startColor = Color(1.0f, 1.0f, 1.0f, 0.6f);
    ps->main().simulationSpace = Engine::ParticleSimulationSpace::World;
    ps->emission().rateOverTime = 30.0f;
    ps->shape().shapeType = Engine::ParticleShapeType::Box;
    ps->shape().boxSize = {3.0f, 1.5f, 0.5f};
    speed.Partilces.emplace_back(ps);
    // The setup is moved into the controller, so it must be filled before this line and not used
    // after it.
    fx->speedTrails.push_back(std::move(speed));
}

}  // namespace Game::Content::Planes
