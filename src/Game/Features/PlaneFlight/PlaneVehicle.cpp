/*
 * Ties the plane's model, physics bodies, sounds and camera point together and passes frame and
 * physics ticks on to subscribers. Awake gathers listeners and prepares the joints, Start moves
 * the plane to the Attached mode, and FixedUpdate measures forward speed while it is Flying. Most
 * queries go through a cached plane model, which is looked up again when it has gone, and they
 * return a neutral result without one. Blade spin and the shield run as coroutines, and the shield
 * changes collision between whole layers, which is why destruction has to undo it. A clone starts
 * with its run-time state cleared.
 */
#include "Game/Features/PlaneFlight/PlaneVehicle.h"

#include <algorithm>
#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"
#include "Game/Markers/LaunchPlatformColliderMarker.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/Character.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "Game/Utils/Others/JointBreakEventListener.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "engine/Math/Bounds.h"
#include "engine/Physics/Physics.h"

namespace Game::Features::PlaneFlight {

using Engine::Collider;
using Engine::GameObject;
using Engine::Ref;
using Engine::Rigidbody;
using Engine::Transform;
using Engine::Vector3;
using Models::PlaneModels::PlaneModel;

// ---- lifecycle ---------------------------------------------------------------------------------------

void PlaneVehicle::Awake() {
    PlaneModel* model = GetPlaneModel();
    Rigidbody* main = MainBody();
    // The main body's listener is kept apart from the parts' list, so the wing count in
    // HasLessThanTwoRealWings covers only listeners found under partsParent.
    if (main != nullptr) mainBodyColliderListener = main->GetComponent<ColliderListener>();
    _partColliderListenersList.clear();
    if (Transform* parts = partsParent.get()) {
        for (ColliderListener* l : parts->gameObject()->GetComponentsInChildren<ColliderListener>(false))
            _partColliderListenersList.emplace_back(l);
    }
    // A label set up in advance still goes through the setter, because that is where its follow
    // target is assigned and following is switched on.
    if (distanceCounterLabel) SetDistanceCounterLabel(distanceCounterLabel.get());
    // Every joint reports its break through the relay the plane and its model listen to.
    if (model != nullptr) {
        for (const auto& joint : model->GetJointsList()) {
            Engine::Joint* j = joint.get();
            if (j == nullptr) continue;
            // Several joints can sit on one object, and the relay may already be there; the check
            // keeps it to one, so that a break is not reported twice.
            if (j->GetComponent<Utils::Others::JointBreakEventListener>() == nullptr)
                j->gameObject()->AddComponent<Utils::Others::JointBreakEventListener>();
        }
    }
    SetupCharacter();
    _engineTierUpgradeParticlesPoints.clear();
    // The main point goes first and the extra ones follow, so code reading this list need not know
    // about the two separate fields.
    _engineTierUpgradeParticlesPoints.push_back(engineTierUpgradeParticleSystemPoint);
    for (const auto& p : engineTierUpgradeParticleSystemPointsExtra)
        _engineTierUpgradeParticlesPoints.push_back(p);
}

void PlaneVehicle::SetDistanceCounterLabel(UI::WorldSpaceUIHolders::DistanceCounterLabel* label) {
    distanceCounterLabel = label;
    if (label == nullptr) return;
    PlaneModel* model = GetPlaneModel();
    Transform* point = model != nullptr && model->planeModelPoints
                           ? model->planeModelPoints->cameraFollowPoint.get()
                           : nullptr;
    // Without a camera follow point the label follows the plane's own transform, so it always has
    // a target.
    label->followTarget = point != nullptr ? point : transform();
    label->followEnabled = true;
}

void PlaneVehicle::SetupCharacter() {
    // The pilot rides along only with the pilots switch on.
    if (Objects::Others::Character* pilot = character.get()) {
        // Needs to stand repeated calls, since both Awake and Start run it.
        if (Core::Config::ABConfigsHandler::characterConfig.showCharacter)
            pilot->RegisterPlane(this);
        else
            pilot->gameObject()->SetActive(false);
    }
}

void PlaneVehicle::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

void PlaneVehicle::Start() {
    MaterialColorBlinkFeedback(Engine::Color::white());
    // Again once every part has woken: a seat toggle may have shown the pilot after the plane's
    // own wake, and without the pilots switch there is no pilot.
    SetupCharacter();
    // The mode is None until here, so this is a real change and raises onChangedPhysicsMode.
    // Subscribers that want the event must be registered before Start.
    SetPhysicsMode(PhysicsMode::Attached);
}

void PlaneVehicle::Update() {
    // Subscribers run before the camera point is placed, so it reflects whatever they moved in
    // this frame.
    onUpdate.Invoke(this);
    if (updateCameraFollowPoint) UpdateCameraFollowPoint();
}

void PlaneVehicle::FixedUpdate() {
    Rigidbody* main = MainBody();
    if (physicsMode == PhysicsMode::Flying && main != nullptr) {
        Vector3 position = main->position();
        // A zero previousPosition means there is no earlier sample. The first Flying step only
        // stores the position, as a speed measured from the origin would be a huge false jump.
        if (previousPosition == Vector3::zero()) {
            previousPosition = position;
        } else {
            float dt = Engine::Time::fixedDeltaTime();
            Vector3 forward = main->rotation() * Vector3::forward();
            // Only the travel along the nose counts: 0.5 units forward in a 0.02 s step gives 25,
            // sideways slip adds nothing, and moving backwards gives a negative speed.
            float speed = dt > 0.0f ? Vector3::Dot(position - previousPosition, forward) / dt : 0.0f;
            _realForwardSpeed = std::isfinite(speed) ? speed : 0.0f;
            previousPosition = position;
        }
    } else {
        // Clearing both outside flight makes the next flight start with a fresh sample instead of
        // measuring the distance from where the last one ended.
        _realForwardSpeed = 0.0f;
        previousPosition = Vector3::zero();
    }
    // Raised after the speed is updated, so subscribers read this step's value.
    onFixedUpdate.Invoke(this);
}

void PlaneVehicle::OnDestroy() {
    // A shield still running when the plane goes must not leave the obstacles passable.
    int plane = Seams::Layers::PLANE();
    // ShieldRoutine belongs to this object and can't finish once it is destroyed, so the collision
    // is switched back on here. The layer pair ignore setting is global and would outlast the
    // plane.
    int obstacle = Seams::Layers::OBSTACLE();
    if (plane >= 0 && obstacle >= 0) Engine::Physics::IgnoreLayerCollision(plane, obstacle, false);
}

// Points the references at the clone's own objects, then drops everything gathered at run time,
// since the copied values still describe the source plane. A new field that refers to the plane's
// hierarchy or holds run-time state needs a line here.
void PlaneVehicle::OnCloned(const Engine::CloneMap& map) {
    map.Remap(planeController);
    map.Remap(distanceCounterLabel);
    map.Remap(partsParent);
    map.Remap(engineTierUpgradeParticleSystemPoint);
    for (auto& t : engineTierUpgradeParticleSystemPointsExtra) map.Remap(t);
    for (auto& t : decalShadowOrigins) map.Remap(t);
    // Both halves of the cache are emptied, so that GetPlaneModel searches the clone's own
    // children.
    planeModel = nullptr;
    _planeModelRef.reset();
    mainBodyColliderListener.reset();
    _partColliderListenersList.clear();
    _collidingPlanePartsList.clear();
    _engineTierUpgradeParticlesPoints.clear();
    _followColliders.clear();
    _followCollidersBody.reset();
    _followCollidersDirty = true;
    _isGrounded = false;
    _subscribed = false;
    // Back to None, so that SetPhysicsMode in the clone's Start is not stopped by its equality
    // check and raises the event.
    physicsMode = PhysicsMode::None;
    previousPosition = Vector3::zero();
    _realForwardSpeed = 0.0f;
    // With the handles emptied, the clone's ToggleBladesSpin can't fade out the source plane's
    // propeller loop.
    flyingSound = {};
    propellerSound = {};
    _fadeTargets.clear();
    _fadeTwins.clear();
    _fadeTween = Engine::Tweening::Tween();
    _fadeAlpha = 1.0f;
}

// ---- queries ------------------------------------------------------------------------------------------

void PlaneVehicle::SetPhysicsMode(PhysicsMode mode) {
    if (physicsMode == mode) return;
    physicsMode = mode;
    onChangedPhysicsMode.Invoke(this);
}

PlaneModel* PlaneVehicle::GetPlaneModel() {
    // The raw pointer is used only while the reference beside it still holds; once that is empty
    // the model is searched for again.
    if (planeModel != nullptr && _planeModelRef) return planeModel;
    planeModel = GetComponentInChildren<PlaneModel>(true);
    _planeModelRef = planeModel;
    return planeModel;
}

Rigidbody* PlaneVehicle::MainBody() {
    PlaneModel* model = GetPlaneModel();
    return model != nullptr ? model->mainRigidbody.get() : nullptr;
}

Vector3 PlaneVehicle::GetCurrentTotalVelocity() {
    Vector3 sum;
    if (PlaneModel* model = GetPlaneModel()) {
        for (const auto& body : model->GetAllRigidbodiesList())
            if (Rigidbody* rb = body.get()) sum += rb->velocity();
    }
    return sum;
}

float PlaneVehicle::GetSpeedInKilometersPerHour() {
    Vector3 v = GetCurrentTotalVelocity();
    // Vertical motion is left out. A total velocity of (6, -3, 8) has a horizontal length of 10,
    // which becomes 36 km/h.
    return std::sqrt(v.x * v.x + v.z * v.z) / 1000.0f * 3600.0f;
}

bool PlaneVehicle::HasLessThanTwoRealWings() const {
    int wings = 0;
    // Entries whose listener has been destroyed come back null and are not counted, so a wing lost
    // that way lowers the number.
    for (const auto& l : _partColliderListenersList)
        if (ColliderListener* listener = l.get(); listener != nullptr && IsRealWing(listener->gameObject()))
            ++wings;
    return wings < 2;
}

bool PlaneVehicle::IsOnLaunchPlatformArea() {
    PlaneModel* model = GetPlaneModel();
    if (model == nullptr || !model->planeModelPoints) return false;
    Transform* point = model->planeModelPoints->overLaunchPlatformCheckPoint.get();
    if (point == nullptr) return false;
    // The ray starts 1000 units above the check point and goes down without limit, so the plane's
    // height over the platform does not matter. All hits are examined because the plane itself or
    // other objects may lie in front of the platform.
    Vector3 origin = point->position() + Vector3::up() * 1000.0f;
    for (const auto& hit : Engine::Physics::RaycastAll(origin, Vector3::down(), Engine::Mathf::Infinity,
                                                       Engine::Physics::AllLayers)) {
        if (hit.collider != nullptr &&
            hit.collider->GetComponentInParent<Markers::LaunchPlatformColliderMarker>(true))
            return true;
    }
    return false;
}

void PlaneVehicle::GetMainRigidbodyCollidersList(std::vector<Collider*>& out) {
    out.clear();
    Rigidbody* main = MainBody();
    if (main == nullptr) return;
    main->gameObject()->ForEachInHierarchy(
        [&out, main](GameObject* go) {
            for (Collider* c : go->GetComponents<Collider>()) {
                // A part with its own rigidbody can sit below the main body in the hierarchy. Its
                // colliders belong to that body, so only those whose nearest rigidbody is the main
                // one are kept.
                if (go->GetComponentInParent<Rigidbody>(true) != main) continue;
                if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
            }
        },
        false);
}

std::vector<Collider*> PlaneVehicle::GetMainRigidbodyCollidersList() {
    std::vector<Collider*> out;
    GetMainRigidbodyCollidersList(out);
    return out;
}

// Rebuilds the cache for UpdateCameraFollowPoint and remembers which body it was built for, so
// that a change of main body also triggers a rebuild.
void PlaneVehicle::RefreshFollowColliders() {
    std::vector<Collider*> colliders;
    GetMainRigidbodyCollidersList(colliders);
    _followColliders.assign(colliders.begin(), colliders.end());
    _followCollidersBody = MainBody();
    _followCollidersDirty = false;
}

void PlaneVehicle::UpdateCameraFollowPoint() {
    PlaneModel* model = GetPlaneModel();
    Rigidbody* main = MainBody();
    if (model == nullptr || main == nullptr || !model->planeModelPoints) return;
    Transform* follow = model->planeModelPoints->cameraFollowPoint.get();
    if (follow == nullptr) return;
    // The cheaper path skips the collider work altogether and uses the centre of mass.
    if (Core::Config::ABConfigsHandler::oGOptimizationConfig.enabled) {
        follow->SetPosition(main->worldCenterOfMass());
        return;
    }
    // The main body's colliders change only when a part breaks off, so the list is kept between
    // frames (refreshed then) instead of being searched for every frame.
    if (_followCollidersDirty || _followCollidersBody.get() != main) RefreshFollowColliders();
    bool any = false;
    Engine::Bounds bounds;
    for (const auto& ref : _followColliders) {
        Collider* c = ref.get();
        // The cached list may still hold destroyed or disabled colliders; skipping them here keeps
        // them from affecting the centre.
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        Engine::Bounds b = c->bounds();
        // The first collider's box seeds the union, because growing a default box would pull that
        // box's own centre into the result. Boxes from 2 to 4 and from 6 to 10 along one axis join
        // to 2 to 10, with the centre at 6.
        if (!any) {
            bounds = b;
            any = true;
        } else {
            bounds.Encapsulate(b);
        }
    }
    follow->SetPosition(any ? bounds.center : main->position());
}

// ---- operations ---------------------------------------------------------------------------------------

void PlaneVehicle::TryToToggleBladesSpin(bool on) {
    PlaneModel* model = GetPlaneModel();
    if (model != nullptr && !model->bladeParentsList.empty()) ToggleBladesSpin(on);
}

void PlaneVehicle::ToggleBladesSpin(bool on) {
    // Routines of both kinds are stopped before new ones start. A spin-up and a spin-down left
    // running together would pull the shared speed in opposite directions.
    for (auto c : spinBladesRoutinesList) StopCoroutine(c);
    for (auto c : stopSpinningBladesRoutinesList) StopCoroutine(c);
    spinBladesRoutinesList.clear();
    stopSpinningBladesRoutinesList.clear();
    if (propellerSound.IsValid()) propellerSound.FadeOutAndDestroy(0.5f);
    if (on) propellerSound = PlayLoopOnMainBody("Propeller");
    PlaneModel* model = GetPlaneModel();
    // The sound has been dealt with by now, but coroutines need an active object, so an inactive
    // plane starts none.
    if (model == nullptr || !isActiveAndEnabled()) return;
    for (const auto& blade : model->bladeParentsList) {
        if (!blade) continue;
        if (on)
            spinBladesRoutinesList.push_back(StartCoroutine(SpinBladesRoutine(blade)));
        else
            stopSpinningBladesRoutinesList.push_back(StartCoroutine(StopSpinningBladesRoutine(blade)));
    }
}

// Turns one blade until ToggleBladesSpin stops the routine. The speed lives in a member and not in
// the routine, so spinning up after a half-finished stop carries on from the present speed instead
// of jumping to zero.
Engine::Routine PlaneVehicle::SpinBladesRoutine(Ref<Transform> blade) {
    while (true) {
        if (Transform* t = blade.get())
            t->Rotate(Vector3::forward(), _currentBladesSpinSpeed, Engine::Space::Self);
        _currentBladesSpinSpeed =
            std::min(_currentBladesSpinSpeed + 45.0f * Engine::Time::deltaTime(), 45.0f);
        co_await Engine::NextFrame{};
    }
}

Engine::Routine PlaneVehicle::StopSpinningBladesRoutine(Ref<Transform> blade) {
    while (true) {
        if (Transform* t = blade.get())
            t->Rotate(Vector3::forward(), _currentBladesSpinSpeed, Engine::Space::Self);
        // Slows at twice the rate of the spin-up and is held at 0, so the blades can't begin to
        // turn backwards.
        _currentBladesSpinSpeed = std::max(_currentBladesSpinSpeed - 90.0f * Engine::Time::deltaTime(), 0.0f);
        co_await Engine::NextFrame{};
    }
}

void PlaneVehicle::ActivateShield(float t, int layerA, int layerB) {
    // Physics layers run from 0 to 31, and a layer that was not found shows up as a negative
    // number; either is refused before the collision settings are touched.
    if (layerA < 0 || layerB < 0 || layerA > 31 || layerB > 31) {
        Engine::Debug::LogWarning("PlaneVehicle.ActivateShield: invalid layers", this);
        return;
    }
    Engine::Physics::IgnoreLayerCollision(layerA, layerB, true);
    if (isActiveAndEnabled()) StartCoroutine(ShieldRoutine(t, layerA, layerB));
}

// The layers are taken by value, so the routine restores the same pair it was started with,
// whatever happens during the wait.
Engine::Routine PlaneVehicle::ShieldRoutine(float t, int layerA, int layerB) {
    co_await Engine::WaitForSeconds{t};
    Engine::Physics::IgnoreLayerCollision(layerA, layerB, false);
}

void PlaneVehicle::MakeJointsBreakable() {
    PlaneModel* model = GetPlaneModel();
    if (model == nullptr) {
        Engine::Debug::LogWarning(
            "PlaneVehicle.MakeJointsBreakable skipped: missing PlaneModel on " + gameObject()->name() + ".",
            this);
        return;
    }
    if (!model->mainRigidbody) {
        Engine::Debug::LogWarning(
            "PlaneVehicle.MakeJointsBreakable skipped: missing mainRigidbody on PlaneModel for " +
                gameObject()->name() + ".",
            this);
        return;
    }
    // Joints that are already gone are skipped. The parts hold until the load on a joint exceeds
    // breakJointsForce, and the break then goes through the relay added in Awake.
    for (const auto& joint : model->GetJointsList())
        if (Engine::Joint* j = joint.get()) j->SetBreakForce(breakJointsForce);
}

void PlaneVehicle::ToggleCollisionBetweenPlaneParts(bool on) {
    int plane = Seams::Layers::PLANE();
    // The physics call takes "ignore", the opposite of "on", hence the negation. The setting
    // covers the whole plane layer, so it applies to any other plane on that layer as well.
    if (plane >= 0) Engine::Physics::IgnoreLayerCollision(plane, plane, !on);
}

void PlaneVehicle::PlayFlyingSound() {
    flyingSound = PlayLoopOnMainBody("Flying");
}

Halvorn::AudioFramework::AudioHandle PlaneVehicle::PlayLoopOnMainBody(const char* clip) {
    Halvorn::AudioFramework::AudioManager* audio = audioManager.get();
    Rigidbody* main = MainBody();
    if (audio == nullptr || main == nullptr) return {};
    int32_t id = audio->PlaySound(clip, main->transform(), 1.0f, true, 1.0f);
    // A negative id means no sound was started. The empty handle returned then fails IsValid,
    // which ToggleBladesSpin checks before fading.
    if (id < 0) return {};
    Halvorn::AudioFramework::AudioHandle handle(audio, id);
    handle.FadeIn(0.5f);
    return handle;
}

void PlaneVehicle::PlayImpact(const Engine::Collision& collision) {
    static constexpr const char* kVariants[] = {"Impact1", "Impact2", "Impact3", "Impact4"};
    // GetContact(0) is used twice below and needs at least one contact.
    if (collision.contactCount() == 0) return;
    // The particles come before the audio check, so an impact is still visible when there is no
    // audio manager.
    if (onCollisionParticleSystemTemplate)
        InstantiateParticleSystemAndDestroyAfterDone(onCollisionParticleSystemTemplate,
                                                     collision.GetContact(0).point);
    Halvorn::AudioFramework::AudioManager* audio = audioManager.get();
    if (audio == nullptr) return;
    // The bound 4 has to match the number of variants; change both together.
    const char* clip = kVariants[Engine::Random::Range(0, 4)];
    // The pitch varies between 1.3 and 1.7, so that repeated hits with the same clip do not sound
    // identical.
    float pitch = 1.5f + Engine::Random::Range(-0.2f, 0.2f);
    audio->PlaySound(clip, collision.GetContact(0).point, pitch, false, 1.0f);
}

}  // namespace Game::Features::PlaneFlight
