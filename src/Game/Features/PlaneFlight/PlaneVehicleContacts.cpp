// PlaneVehicle: contacts of the plane's parts, grounding and broken joints.

#include <algorithm>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"
#include "Game/Markers/FakeWingMarker.h"
#include "Game/Markers/WaterTriggerMarker.h"
#include "Game/Markers/WingMarker.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/CurrencyCollectible.h"
#include "Game/Objects/Others/RingCollectible.h"
#include "Game/Utils/Others/JointBreakEventListener.h"
#include "engine/Physics/Joint.h"

namespace Game::Features::PlaneFlight {

using Engine::Collider;
using Engine::Collision;
using Engine::GameObject;
using Engine::Ref;
using Engine::Rigidbody;
using Models::PlaneModels::PlaneModel;

// ---- subscriptions ------------------------------------------------------------------------------------

void PlaneVehicle::SubscribeToEvents() {
    // The flag makes a second call do nothing, so a contact is not handled twice. Only the
    // listeners listed at this moment are hooked up, so both the main listener and the part list
    // must be filled before this runs.
    if (_subscribed) return;
    _subscribed = true;
    // The main body gets its own handlers: its contacts feed grounding and the water events, while
    // the part handlers also raise the collision, coin and ring events.
    if (ColliderListener* main = mainBodyColliderListener.get()) {
        main->collisionEnterEvent.Subscribe(this, &PlaneVehicle::OnMainBodyCollisionEnter);
        main->collisionExitEvent.Subscribe(this, &PlaneVehicle::OnMainBodyCollisionExit);
        main->triggerEnterEvent.Subscribe(this, &PlaneVehicle::OnMainBodyTriggerEnter);
        main->triggerExitEvent.Subscribe(this, &PlaneVehicle::OnMainBodyTriggerExit);
    }
    for (const auto& l : _partColliderListenersList) {
        ColliderListener* part = l.get();
        if (part == nullptr) continue;
        part->collisionEnterEvent.Subscribe(this, &PlaneVehicle::OnPartCollisionEnter);
        part->collisionExitEvent.Subscribe(this, &PlaneVehicle::OnPartCollisionExitHandler);
        part->triggerEnterEvent.Subscribe(this, &PlaneVehicle::OnPartTriggerEnter);
    }
    // This event is static and reports the broken joints of every plane, so OnJointBroke has to
    // check that the joint is one of its own.
    Utils::Others::JointBreakEventListener::onJointBroke.Subscribe(this, &PlaneVehicle::OnJointBroke);
}

void PlaneVehicle::UnsubscribeFromEvents() {
    // Without a matching subscribe there is nothing to undo. Clearing the flag lets the plane
    // subscribe again later.
    if (!_subscribed) return;
    _subscribed = false;
    if (ColliderListener* main = mainBodyColliderListener.get()) {
        main->collisionEnterEvent.Unsubscribe(this, &PlaneVehicle::OnMainBodyCollisionEnter);
        main->collisionExitEvent.Unsubscribe(this, &PlaneVehicle::OnMainBodyCollisionExit);
        main->triggerEnterEvent.Unsubscribe(this, &PlaneVehicle::OnMainBodyTriggerEnter);
        main->triggerExitEvent.Unsubscribe(this, &PlaneVehicle::OnMainBodyTriggerExit);
    }
    // Listeners of parts that broke off have left the list and keep their handlers.
    for (const auto& l : _partColliderListenersList) {
        ColliderListener* part = l.get();
        if (part == nullptr) continue;
        part->collisionEnterEvent.Unsubscribe(this, &PlaneVehicle::OnPartCollisionEnter);
        part->collisionExitEvent.Unsubscribe(this, &PlaneVehicle::OnPartCollisionExitHandler);
        part->triggerEnterEvent.Unsubscribe(this, &PlaneVehicle::OnPartTriggerEnter);
    }
    Utils::Others::JointBreakEventListener::onJointBroke.Unsubscribe(this, &PlaneVehicle::OnJointBroke);
}

// ---- tests ----------------------------------------------------------------------------------------------

bool PlaneVehicle::IsRealWing(const GameObject* go) {
    // Null gives false. An object carrying both markers is not a real wing either, so its contacts
    // ground the plane like those of a fuselage part.
    return go != nullptr && go->GetComponent<Markers::WingMarker>() != nullptr &&
           go->GetComponent<Markers::FakeWingMarker>() == nullptr;
}

// Ownership is decided by listener: the touched object is the plane's own if one of its
// ColliderListeners is still in the part list. OnJointBroke takes a broken-off part's listener out
// of that list, so from then on the wreckage counts as foreign. A null collider counts as foreign
// too.
bool PlaneVehicle::IsOwnPart(Collider* other, bool includeMainBody) const {
    if (other == nullptr) return false;
    GameObject* go = other->gameObject();
    if (includeMainBody) {
        if (ColliderListener* main = mainBodyColliderListener.get();
            main != nullptr && main->gameObject() == go)
            return true;
    }
    for (ColliderListener* l : go->GetComponents<ColliderListener>())
        if (std::find(_partColliderListenersList.begin(), _partColliderListenersList.end(), l) !=
            _partColliderListenersList.end())
            return true;
    return false;
}

// Follows connectedBody from joint to joint until it reaches the main body. With a wing tip
// jointed to a wing and the wing jointed to the main body, the third pass finds it. A body without
// a joint, or whose joint connects to nothing, ends the walk as not joined.
bool PlaneVehicle::IsJoinedToMainBody(Rigidbody* body) {
    Rigidbody* main = MainBody();
    if (body == nullptr || main == nullptr) return false;
    // Walk the joint chain; a chain longer than the plane has bodies is a loop, not a join.
    for (int guard = 0; guard < 256 && body != nullptr; ++guard) {
        // Tested before the joint lookup, so the main body counts as joined to itself.
        if (body == main) return true;
        auto* joint = body->GetComponent<Engine::Joint>();
        if (joint == nullptr || joint->connectedBody() == nullptr) return false;
        body = joint->connectedBody();
    }
    return false;
}

// ---- grounding ------------------------------------------------------------------------------------------

int PlaneVehicle::CountGroundingParts() const {
    // Counted afresh from the list on each call. Entries whose object is gone are skipped, as are
    // real wings, which may touch things without grounding the plane.
    int count = 0;
    for (const auto& part : _collidingPlanePartsList)
        if (GameObject* go = part.get(); go != nullptr && !IsRealWing(go)) ++count;
    return count;
}

// Each object is listed once, however many contacts it has.
void PlaneVehicle::AddCollidingPart(GameObject* go) {
    if (go == nullptr) return;
    if (std::find(_collidingPlanePartsList.begin(), _collidingPlanePartsList.end(), go) ==
        _collidingPlanePartsList.end())
        _collidingPlanePartsList.emplace_back(go);
    // The count is taken after the insertion. With only a real wing listed it is 0 and nothing
    // happens; a fuselage part then makes it 1 and grounds the plane; a second such part makes it
    // 2 and raises nothing more. The test also passes when the single grounding part touches
    // again, so onBecameGrounded can repeat during one grounding.
    if (CountGroundingParts() == 1) BecomeGrounded();
}

void PlaneVehicle::RemoveCollidingPart(GameObject* go) {
    auto it = std::find(_collidingPlanePartsList.begin(), _collidingPlanePartsList.end(), go);
    // An object that was never listed, for example one that touched only the plane's own parts,
    // leaves the grounded state as it is.
    if (it == _collidingPlanePartsList.end()) return;
    _collidingPlanePartsList.erase(it);
    // Objects destroyed while touching may never report an exit, so their empty entries are
    // dropped here.
    std::erase_if(_collidingPlanePartsList, [](const Ref<GameObject>& g) { return !g; });
    // Real wings still in the list do not keep the plane grounded. The pending slow-down check is
    // stopped with it, otherwise it could report a stop after the plane has lifted off again.
    if (CountGroundingParts() == 0) {
        _isGrounded = false;
        if (slowedDownRoutine) StopCoroutine(slowedDownRoutine);
        slowedDownRoutine = {};
    }
}

void PlaneVehicle::BecomeGrounded() {
    // Set before the event is raised, so subscribers already read isGrounded() as true.
    _isGrounded = true;
    PlaneFlightController* controller = planeController.get();
    // The slow-down check needs the config switch, an active flight controller and an active
    // plane. onBecameGrounded below is raised whether or not the check starts.
    if (Core::Config::ABConfigsHandler::controlPlaneAfterCollidingConfig.isEnabled && controller != nullptr &&
        controller->isActiveAndEnabled() && isActiveAndEnabled()) {
        // One check at a time: a second grounding while one runs would report the stop twice.
        if (slowedDownRoutine) StopCoroutine(slowedDownRoutine);
        slowedDownRoutine = StartCoroutine(SlowedDownRoutine());
    }
    onBecameGrounded.Invoke(this);
}

// Looks at the main body's speed once a frame until it is 5 m/s (18 km/h) or less. A missing main
// body ends the wait as well, and the event is still raised.
Engine::Routine PlaneVehicle::SlowedDownRoutine() {
    while (true) {
        Rigidbody* main = MainBody();
        if (main == nullptr || main->velocity().magnitude() <= 5.0f) break;
        co_await Engine::NextFrame{};
    }
    // The handle is cleared before the event, so a subscriber that causes a new grounding or a
    // lift-off does not stop the routine it is being called from.
    slowedDownRoutine = {};
    onSlowedDownWhileGrounded.Invoke(this);
}

// ---- contact handlers -------------------------------------------------------------------------------------

void PlaneVehicle::OnPartCollisionEnter(ColliderListener* listener, const Collision& collision) {
    GameObject* other = collision.gameObject;
    int character = Seams::Layers::CHARACTER();
    // Hits on the Character layer are dropped whole: no grounding, no effect, no event. A negative
    // layer number switches this filter off.
    if (other != nullptr && character >= 0 && other->layer() == character) return;
    if (!IsOwnPart(collision.collider, false)) AddCollidingPart(listener->gameObject());
    // The speed is relative to the other body and must exceed 10 m/s; exactly 10 gives no effect.
    if ((physicsMode == PhysicsMode::Flying || physicsMode == PhysicsMode::Crashed) &&
        collision.relativeVelocity.magnitude() > 10.0f && shouldCreateOnCollisionParticleSystem)
        PlayImpact(collision);
    // The joint walk keeps wreckage out of onCollided, while onPartCollisionEntered below is
    // raised for broken-off parts too.
    if (IsJoinedToMainBody(listener->GetComponentInParent<Rigidbody>(true))) onCollided.Invoke(collision);
    onPartCollisionEntered.Invoke(collision);
}

void PlaneVehicle::OnPartCollisionExitHandler(ColliderListener* listener, const Collision& collision) {
    RemoveCollidingPart(listener->gameObject());
    onPartCollisionExit.Invoke(collision);
}

void PlaneVehicle::OnPartTriggerEnter(ColliderListener* listener, Collider* other) {
    if (other == nullptr) return;
    // A part that has broken off no longer picks anything up.
    if (!IsJoinedToMainBody(listener->GetComponentInParent<Rigidbody>(true))) return;
    onPartEnteredTrigger.Invoke(this, other);
    // The pickup is searched for upwards from the trigger, so its collider may sit on a child
    // object. A coin is looked for first, and a ring only when there is no coin.
    if (auto* coin = other->GetComponentInParent<Objects::Others::CurrencyCollectible>(true))
        onTouchedCurrencyCollectible.Invoke(coin);
    else if (auto* ring = other->GetComponentInParent<Objects::Others::RingCollectible>(true))
        onTouchedRingCollectible.Invoke(ring);
}

void PlaneVehicle::OnMainBodyCollisionEnter(ColliderListener* listener, const Collision& collision) {
    // Passing true also excludes the main body's own object, so it is listed only for contacts
    // with something foreign.
    if (!IsOwnPart(collision.collider, true)) AddCollidingPart(listener->gameObject());
}

void PlaneVehicle::OnMainBodyCollisionExit(ColliderListener* listener, const Collision& collision) {
    (void)collision;
    RemoveCollidingPart(listener->gameObject());
}

void PlaneVehicle::OnMainBodyTriggerEnter(ColliderListener* listener, Collider* other) {
    (void)listener;
    // Only the main body reports water; a wing dipping in raises nothing here.
    if (other != nullptr && other->GetComponentInParent<Markers::WaterTriggerMarker>(true) != nullptr)
        onEnteredWater.Invoke(this);
}

void PlaneVehicle::OnMainBodyTriggerExit(ColliderListener* listener, Collider* other) {
    (void)listener;
    if (other != nullptr && other->GetComponentInParent<Markers::WaterTriggerMarker>(true) != nullptr)
        onExitWater.Invoke();
}

void PlaneVehicle::OnJointBroke(Engine::Joint* joint) {
    PlaneModel* model = GetPlaneModel();
    if (joint == nullptr || model == nullptr) return;
    const auto& joints = model->GetJointsList();
    // Joints of other planes stop here.
    if (std::find(joints.begin(), joints.end(), joint) == joints.end()) return;
    GameObject* go = joint->gameObject();
    // The camera follow point's collider list may still hold the lost part, so it is marked for
    // rebuilding.
    _followCollidersDirty = true;
    // The listener must leave the list before the wings are counted below, or the wing just lost
    // would count as remaining. With two real wings, the first break raises only onLostRealWing
    // and the second raises both events.
    if (auto* listener = go->GetComponent<ColliderListener>())
        std::erase(_partColliderListenersList, Ref<ColliderListener>(listener));
    if (!IsRealWing(go)) return;
    onLostRealWing.Invoke(this);
    bool anyRealWing = false;
    for (const auto& l : _partColliderListenersList)
        if (ColliderListener* p = l.get(); p != nullptr && IsRealWing(p->gameObject())) anyRealWing = true;
    if (!anyRealWing) onLostLastRealWing.Invoke(this);
}

}  // namespace Game::Features::PlaneFlight
