#pragma once
// PlaneVehicle: the root component of every plane template and the handle by which the game knows
// the plane in play. It keeps the plane's physics mode, relays its parts' collisions and triggers
// to game-wide static events, notices broken joints and lost wings, decides when the plane is
// grounded, spins the propellers, keeps the camera follow point on the plane and measures its
// forward and summed speeds.
//
// Static events are shared by every plane; each carries the plane (or the collision) it concerns,
// since during an engine tier upgrade two planes exist for a moment.
//
// Grounding: the plane is grounded while at least one object that is not a real wing is listed as
// touching something foreign (not one of its own parts). A real wing is an object with WingMarker
// and without FakeWingMarker.
//
// Units: metres, seconds, metres per second; kilometres per hour only where the name says so.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game/Utils/Others/ColliderListener.h"
#include "Halvorn/AudioFramework/AudioHandle.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}
#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Color.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Tweening/Tween.h"

namespace Game::Models::PlaneModels {
class PlaneModel;
}
namespace Game::Objects::Others {
class Character;
}

namespace Game::Objects::Others {
class CurrencyCollectible;
class RingCollectible;
}  // namespace Game::Objects::Others

namespace Game::UI::WorldSpaceUIHolders {
class DistanceCounterLabel;
}

namespace Game::Features::PlaneFlight {

class PlaneFlightController;

class PlaneVehicle final : public Engine::Clonable<PlaneVehicle, Game::Core::GameBehaviour>,
                           public Game::Core::IEventSubscriberDeclarator,
                           public Engine::IInjectable {
public:
    using ColliderListener = Utils::Others::ColliderListener;

    enum class PhysicsMode { None = 0, Attached = 1, Dragging = 2, Launched = 3, Flying = 4, Crashed = 5 };

    // ---- settings (the template) -------------------------------------------------------------------
    std::string id;
    /// The top speed shown for this plane; display only.
    int fakeMaxSpeedInKilometersPerHour = 0;
    /// Break force MakeJointsBreakable gives every joint (newtons).
    float breakJointsForce = 2000.0f;
    bool canFade = true;
    bool updateCameraFollowPoint = true;
    /// Read by the land-plane behaviour.
    bool jointsShouldBreak = true;
    /// The flight model, on a child object of its own (switched off at the crash).
    Engine::Ref<PlaneFlightController> planeController;
    /// The object under which the part colliders (and their listeners) live.
    Engine::Ref<Engine::Transform> partsParent;
    Engine::Ref<Engine::Transform> engineTierUpgradeParticleSystemPoint;
    std::vector<Engine::Ref<Engine::Transform>> engineTierUpgradeParticleSystemPointsExtra;
    /// The world-space distance label; it follows the camera follow point (see
    /// SetDistanceCounterLabel). May be missing.
    Engine::Ref<UI::WorldSpaceUIHolders::DistanceCounterLabel> distanceCounterLabel;
    /// The pilot; may be missing.
    Engine::Ref<Objects::Others::Character> character;
    /// The impact effect of a hard hit (destroyed when its particles are done).
    Engine::Template onCollisionParticleSystemTemplate;
    /// Where the low-end optimiser puts blob shadows; empty by default.
    std::vector<Engine::Ref<Engine::Transform>> decalShadowOrigins;

    // ---- services (from the container) ---------------------------------------------------------------
    Engine::Ref<Halvorn::AudioFramework::AudioManager> audioManager;

    // ---- state -------------------------------------------------------------------------------------
    PhysicsMode physicsMode = PhysicsMode::None;
    /// The looping flight and propeller sounds; empty without an audio manager.
    Halvorn::AudioFramework::AudioHandle flyingSound;
    Halvorn::AudioFramework::AudioHandle propellerSound;
    /// Impact effects allowed (the wingsuit glider clears it).
    bool shouldCreateOnCollisionParticleSystem = true;

    // ---- static events -----------------------------------------------------------------------------
    static inline Engine::Event<PlaneVehicle*> onChangedPhysicsMode;
    /// A part still joined to the main body hit something not on the Character layer.
    static inline Engine::Event<const Engine::Collision&> onCollided;
    static inline Engine::Event<const Engine::Collision&> onPartCollisionEntered;
    static inline Engine::Event<const Engine::Collision&> onPartCollisionExit;
    static inline Engine::Event<PlaneVehicle*> onEnteredWater;
    static inline Engine::Event<> onExitWater;
    /// A joined part entered a trigger that is not water (the coin and ring pickups check what).
    static inline Engine::Event<PlaneVehicle*, Engine::Collider*> onPartEnteredTrigger;
    /// A joined part entered the trigger of this coin pickup / speed ring.
    static inline Engine::Event<Objects::Others::CurrencyCollectible*> onTouchedCurrencyCollectible;
    static inline Engine::Event<Objects::Others::RingCollectible*> onTouchedRingCollectible;
    static inline Engine::Event<PlaneVehicle*> onUpdate;
    /// Every physics step, after RealForwardSpeed is updated.
    static inline Engine::Event<PlaneVehicle*> onFixedUpdate;
    static inline Engine::Event<PlaneVehicle*> onLostRealWing;
    static inline Engine::Event<PlaneVehicle*> onLostLastRealWing;
    static inline Engine::Event<PlaneVehicle*> onBecameGrounded;
    /// Grounded and slowed to 5 m/s or less (only with the control-after-colliding switch).
    static inline Engine::Event<PlaneVehicle*> onSlowedDownWhileGrounded;

    // ---- operations --------------------------------------------------------------------------------
    /// Stores the mode; raises onChangedPhysicsMode only when it changed.
    void SetPhysicsMode(PhysicsMode mode);
    /// The first PlaneModel in the plane (inactive objects included), found once and kept.
    Models::PlaneModels::PlaneModel* GetPlaneModel();
    /// fakeMaxSpeedInKilometersPerHour as a decimal integer.
    std::string MaxSpeed() const { return std::to_string(fakeMaxSpeedInKilometersPerHour); }
    /// Forward speed measured over the last physics step (0 outside Flying and on its first step).
    float RealForwardSpeed() const { return _realForwardSpeed; }
    const std::vector<Engine::Ref<Engine::Transform>>& EngineTierUpgradeParticlesPoints() const {
        return _engineTierUpgradeParticlesPoints;
    }
    /// Sum of the velocities of every body of the model's snapshot, broken-off parts included.
    Engine::Vector3 GetCurrentTotalVelocity();
    /// The horizontal length of that sum, in kilometres per hour.
    float GetSpeedInKilometersPerHour();
    /// Fewer than two of the plane's own part listeners are on real wings.
    bool HasLessThanTwoRealWings() const;
    /// A downward ray from 1000 m above overLaunchPlatformCheckPoint hits a launch platform.
    bool IsOnLaunchPlatformArea();
    /// Colliders on the main body's object and active children whose body is the main body.
    std::vector<Engine::Collider*> GetMainRigidbodyCollidersList();
    /// Fills out with GetMainRigidbodyCollidersList (reusing its storage).
    void GetMainRigidbodyCollidersList(std::vector<Engine::Collider*>& out);
    /// ToggleBladesSpin when the model has at least one blade parent.
    void TryToToggleBladesSpin(bool on);
    void ToggleBladesSpin(bool on);
    /// The label that shows this plane's distance: it follows cameraFollowPoint from now on (so
    /// it rides whatever carries the points, the wingsuit's ragdoll after a crash). The plane does
    /// the same when it wakes with a label set on its template.
    void SetDistanceCounterLabel(UI::WorldSpaceUIHolders::DistanceCounterLabel* label);
    /// Fades the plane in or out over seconds: every renderer below the plane (the pilot's too)
    /// draws a see-through twin of its own materials while the alpha runs, and gets its own back
    /// once faded in. Without canFade the renderers are only switched on or off.
    void ToggleFade(bool fadeIn, float seconds);
    /// The drawn opacity of the last fade (1 when never faded).
    float fadeAlpha() const { return _fadeAlpha; }
    /// Every renderer of the plane (the pilot's aside) to color in 0.3 s (cubic in) and back to its
    /// own colour in 0.3 s (cubic out); white at start, a gate's colour at a gate.
    void MaterialColorBlinkFeedback(Engine::Color color);
    /// Ignores collisions between the two layers for t seconds of game time.
    void ActivateShield(float t, int layerA, int layerB);
    /// Gives every joint of the model breakJointsForce.
    void MakeJointsBreakable();
    /// Collisions between the Plane layer and itself on or off, for the whole game.
    static void ToggleCollisionBetweenPlaneParts(bool on);
    /// Tells the pilot its plane, or switches it off without the pilots switch (done when the
    /// plane wakes; a pilot seated later calls it again).
    void SetupCharacter();
    /// Starts the looping "Flying" sound on the main body (nothing without an audio manager).
    void PlayFlyingSound();

    bool isGrounded() const { return _isGrounded; }
    float currentBladesSpinSpeed() const { return _currentBladesSpinSpeed; }
    const std::vector<Engine::Ref<ColliderListener>>& partColliderListenersList() const {
        return _partColliderListenersList;
    }
    const std::vector<Engine::Ref<Engine::GameObject>>& collidingPlanePartsList() const {
        return _collidingPlanePartsList;
    }

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    /// The audio manager (the upgrades manager joins when it exists).
    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Rigidbody* MainBody();
    bool IsOwnPart(Engine::Collider* other, bool includeMainBody) const;
    bool IsJoinedToMainBody(Engine::Rigidbody* body);
    static bool IsRealWing(const Engine::GameObject* go);
    void AddCollidingPart(Engine::GameObject* go);
    void RemoveCollidingPart(Engine::GameObject* go);
    int CountGroundingParts() const;
    void BecomeGrounded();
    void UpdateCameraFollowPoint();
    void RefreshFollowColliders();
    /// A handle on a looping clip on the main body, faded in; empty when nothing plays.
    Halvorn::AudioFramework::AudioHandle PlayLoopOnMainBody(const char* clip);
    void PlayImpact(const Engine::Collision& collision);

    void OnPartCollisionEnter(ColliderListener* listener, const Engine::Collision& collision);
    void OnPartCollisionExitHandler(ColliderListener* listener, const Engine::Collision& collision);
    void OnPartTriggerEnter(ColliderListener* listener, Engine::Collider* other);
    void OnMainBodyCollisionEnter(ColliderListener* listener, const Engine::Collision& collision);
    void OnMainBodyCollisionExit(ColliderListener* listener, const Engine::Collision& collision);
    void OnMainBodyTriggerEnter(ColliderListener* listener, Engine::Collider* other);
    void OnMainBodyTriggerExit(ColliderListener* listener, Engine::Collider* other);
    void OnJointBroke(Engine::Joint* joint);

    Engine::Routine SlowedDownRoutine();
    Engine::Routine SpinBladesRoutine(Engine::Ref<Engine::Transform> blade);
    Engine::Routine StopSpinningBladesRoutine(Engine::Ref<Engine::Transform> blade);
    Engine::Routine ShieldRoutine(float t, int layerA, int layerB);

    Models::PlaneModels::PlaneModel* planeModel = nullptr;
    Engine::Ref<Models::PlaneModels::PlaneModel> _planeModelRef;
    Engine::Ref<ColliderListener> mainBodyColliderListener;
    std::vector<Engine::Ref<ColliderListener>> _partColliderListenersList;
    std::vector<Engine::Ref<Engine::GameObject>> _collidingPlanePartsList;
    std::vector<Engine::Ref<Engine::Transform>> _engineTierUpgradeParticlesPoints;
    /// The main body's colliders for the follow point, kept until a part breaks off.
    std::vector<Engine::Ref<Engine::Collider>> _followColliders;
    /// The main body the list was built from (the wingsuit hands the plane to its ragdoll).
    Engine::Ref<Engine::Rigidbody> _followCollidersBody;
    bool _followCollidersDirty = true;
    bool _isGrounded = false;
    Engine::Coroutine slowedDownRoutine;
    std::vector<Engine::Coroutine> spinBladesRoutinesList;
    std::vector<Engine::Coroutine> stopSpinningBladesRoutinesList;
    float _currentBladesSpinSpeed = 0.0f;
    float _realForwardSpeed = 0.0f;
    Engine::Vector3 previousPosition;
    bool _subscribed = false;

    // Fading: each renderer's own materials, and one see-through twin per material (renderers
    // that share a material share its twin, and still batch).
    struct FadeTarget {
        Engine::Ref<Engine::MeshRenderer> renderer;
        std::vector<std::shared_ptr<Engine::Material>> own;
    };
    std::vector<FadeTarget> _fadeTargets;
    std::vector<std::pair<std::shared_ptr<Engine::Material>, std::shared_ptr<Engine::Material>>> _fadeTwins;
    Engine::Tweening::Tween _fadeTween;
    float _fadeAlpha = 1.0f;
    const std::shared_ptr<Engine::Material>& FadeTwin(const std::shared_ptr<Engine::Material>& own);
    void ApplyFadeAlpha(float alpha);
    void EndFadeIn();
};

}  // namespace Game::Features::PlaneFlight
