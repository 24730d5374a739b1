#pragma once
// PlaneModel: the physical make-up of one plane, on an object below the plane's root. The main
// body stands for the whole plane (forces, position, velocity and rotation are taken from it and
// given to it); the other bodies (fuselage pieces, wings, tail, rockets) sit on objects below the
// main body's object, each joined to the main body or to another part by a joint.
//
// The body and joint lists are built on first use and kept. Only a breaking joint of this model
// changes them: the joint leaves the joint list, its body leaves the other-bodies list, and its
// object becomes a root object keeping its world pose. The all-bodies list is a snapshot that
// keeps broken-off parts, so they still receive the flight model's wing forces.
//
// Visual parts (wing renderers and their golden material) are attached by the render side through
// the wingsRenderer hook; until then the golden-wings calls only switch goldenWingsFX.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Models/PlaneModels/PlaneModelPoints.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Models::PlaneModels {

class PlaneModel final : public Engine::Clonable<PlaneModel, Game::Core::GameBehaviour>,
                         public Game::Core::IEventSubscriberDeclarator {
public:
    // ---- set on the template -------------------------------------------------------------------
    Engine::Ref<PlaneModelPoints> planeModelPoints;
    /// The body that stands for the plane. Only the wingsuit glider reassigns it, at a crash.
    Engine::Ref<Engine::Rigidbody> mainRigidbody;
    /// Propeller blade parents; emptied of missing entries when the model wakes.
    std::vector<Engine::Ref<Engine::Transform>> bladeParentsList;
    /// Renderers that turn golden with the golden-wings boost (components of the render side);
    /// empty until the visual pass fills it.
    std::vector<Engine::Ref<Engine::Component>> wingsRenderer;
    /// Optional effect shown while the wings are golden.
    Engine::Ref<Engine::GameObject> goldenWingsFX;

    // ---- queries -------------------------------------------------------------------------------
    bool HasWingsRenderers() const { return !wingsRenderer.empty(); }
    Engine::Rigidbody* Rigidbody() const { return mainRigidbody.get(); }

    /// Every body below the main body's object (inactive objects included, the main body's own
    /// object excluded), in hierarchy order; built on the first call.
    const std::vector<Engine::Ref<Engine::Rigidbody>>& GetOtherRigidbodiesList();
    /// A snapshot: the other bodies, then the main body; built on the first call and never
    /// refreshed, so parts that break off later stay in it.
    const std::vector<Engine::Ref<Engine::Rigidbody>>& GetAllRigidbodiesList();
    /// Every joint below the main body's object (as for the bodies); built on the first call.
    const std::vector<Engine::Ref<Engine::Joint>>& GetJointsList();

    /// Shows goldenWingsFX (the material swap belongs to the render side).
    void ActivateGoldenWings();
    /// Hides goldenWingsFX.
    void ResetGoldenWings();

    /// A joint of some plane broke (the static joint-break relay); only this model's joints count.
    void OnJointBroke(Engine::Joint* joint);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void CleanBladeParentsList();

    std::vector<Engine::Ref<Engine::Rigidbody>> allRigidbodiesList;
    std::vector<Engine::Ref<Engine::Rigidbody>> otherRigidbodiesList;
    std::vector<Engine::Ref<Engine::Joint>> jointsList;
    bool _allFilled = false;
    bool _otherFilled = false;
    bool _jointsFilled = false;
};

}  // namespace Game::Models::PlaneModels
