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
// The golden-wings boost swaps the wing renderers' materials for a golden one and back; each
// renderer gets back the very materials it had at start (planes share palette materials, so one
// material for all would paint the whole plane one colour).

#include <memory>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Models/PlaneModels/PlaneModelPoints.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Renderer.h"

namespace Game::Objects::Others {
class Rocket;
class RocketsGroup;
class RocketsGroupTemp;
}  // namespace Game::Objects::Others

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
    /// Renderers that turn golden with the golden-wings boost; empty by default.
    std::vector<Engine::Ref<Engine::Renderer>> wingsRenderer;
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

    /// Every wing renderer gets material (all its slots); goldenWingsFX shows.
    void ActivateGoldenWings(const std::shared_ptr<Engine::Material>& material);
    /// Every wing renderer gets back the materials it had at start; goldenWingsFX hides.
    void ResetGoldenWings();

    /// The rocket mounts below the model's object (inactive included); built on the first call.
    const std::vector<Engine::Ref<Objects::Others::RocketsGroup>>& GetRocketsGroupsList();
    const std::vector<Engine::Ref<Objects::Others::RocketsGroupTemp>>& GetTempRocketsGroupsList();
    /// At least one mount shows a rocket that is not spent.
    bool HasAnActiveRocket();
    /// The active rocket of every mount that has one, in mount order, without duplicates.
    std::vector<Objects::Others::Rocket*> GetActiveRocketsList();

    /// Makes body the main body and forgets the lists built from the old one (the wingsuit's
    /// ragdoll takes over at a crash).
    void ReplaceMainRigidbody(Engine::Rigidbody* body);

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
    void SetupGoldenWingsMaterial();

    std::vector<Engine::Ref<Engine::Rigidbody>> allRigidbodiesList;
    std::vector<Engine::Ref<Engine::Rigidbody>> otherRigidbodiesList;
    std::vector<Engine::Ref<Engine::Joint>> jointsList;
    std::vector<Engine::Ref<Objects::Others::RocketsGroup>> rocketsGroupsList;
    std::vector<Engine::Ref<Objects::Others::RocketsGroupTemp>> rocketsGroupsTempsList;
    /// The materials each wing renderer had at start (same index; empty for a missing renderer).
    std::vector<std::vector<std::shared_ptr<Engine::Material>>> _wingsMaterials;
    bool _rocketsFilled = false;
    bool _tempRocketsFilled = false;
    bool _allFilled = false;
    bool _otherFilled = false;
    bool _jointsFilled = false;
};

}  // namespace Game::Models::PlaneModels
