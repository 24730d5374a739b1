/*
 * Builds the plane's lists of bodies, joints and rocket mounts by walking the hierarchy on demand,
 * with one flag per list telling whether it is filled. Bodies and joints are gathered below the
 * main body's object, rocket mounts below the model's own object. A joint break edits the cached
 * lists in place, while a new main body or a clone empties them and resets their flags, so the
 * next getter walks again. The golden-wings code is separate: it ties saved materials to renderers
 * by index alone.
 */
#include "Game/Models/PlaneModels/PlaneModel.h"

#include <algorithm>

#include "Game/Objects/Others/Rocket.h"
#include "Game/Objects/Others/RocketsGroup.h"
#include "Game/Objects/Others/RocketsGroupTemp.h"
#include "Game/Utils/Others/JointBreakEventListener.h"
#include "engine/Physics/LayerMask.h"

namespace Game::Models::PlaneModels {

using Engine::GameObject;
using Engine::Joint;
using Engine::Ref;

namespace {

/// Components of type T on the objects below root (inactive included, root excluded), depth first.
/// The pilot's bodies and joints (the Character layer) are the pilot's, not parts of the plane.
template <class T>
void CollectBelow(const GameObject* root, std::vector<Ref<T>>& out) {
    // A negative index means there is no such layer; the test below then filters nothing out.
    int character = Engine::LayerMask::NameToLayer("Character");
    for (const auto& child : root->children())
        child->ForEachInHierarchy(
            [&out, character](GameObject* go) {
                // This skips just the one object: the callback returns nothing, so it cannot stop
                // the walk from going on to other objects.
                if (character >= 0 && go->layer() == character) return;
                for (T* c : go->GetComponents<T>()) out.emplace_back(c);
            },
            true);
}

}  // namespace

void PlaneModel::Awake() {
    CleanBladeParentsList();
}

void PlaneModel::Start() {
    SetupGoldenWingsMaterial();
    if (GameObject* fx = goldenWingsFX.get()) fx->SetActive(false);
}

// A missing renderer still gets an entry, which keeps both vectors aligned by index and lets
// ActivateGoldenWings tell from equal sizes that the materials are already saved.
void PlaneModel::SetupGoldenWingsMaterial() {
    _wingsMaterials.clear();
    _wingsMaterials.reserve(wingsRenderer.size());
    for (const auto& r : wingsRenderer)
        _wingsMaterials.push_back(r ? r->sharedMaterials()
                                    : std::vector<std::shared_ptr<Engine::Material>>{});
}

void PlaneModel::CleanBladeParentsList() {
    // A null test alone is not enough: a transform that is being destroyed can still resolve
    // through its Ref.
    std::erase_if(bladeParentsList, [](const Ref<Engine::Transform>& t) { return !t || t->IsDestroying(); });
}

const std::vector<Ref<Engine::Rigidbody>>& PlaneModel::GetOtherRigidbodiesList() {
    // The flag is set only once a main body was there to search from. Without one the caller gets
    // the list as it stands, and the next call tries again.
    if (!_otherFilled) {
        if (Engine::Rigidbody* main = mainRigidbody.get()) {
            otherRigidbodiesList.clear();
            CollectBelow(main->gameObject(), otherRigidbodiesList);
            _otherFilled = true;
        }
    }
    return otherRigidbodiesList;
}

const std::vector<Ref<Engine::Rigidbody>>& PlaneModel::GetAllRigidbodiesList() {
    if (!_allFilled) {
        // This is a reference to the live list, and the assignment below copies it. With parts A
        // and B the copy becomes A, B, main; when A breaks off later, the live list shrinks to B
        // and the copy does not. A part that broke off before this first call is in neither.
        const auto& others = GetOtherRigidbodiesList();
        allRigidbodiesList = others;
        if (Engine::Rigidbody* main = mainRigidbody.get()) {
            if (std::find(allRigidbodiesList.begin(), allRigidbodiesList.end(), main) ==
                allRigidbodiesList.end())
                allRigidbodiesList.emplace_back(main);
            _allFilled = true;
        }
    }
    return allRigidbodiesList;
}

const std::vector<Ref<Joint>>& PlaneModel::GetJointsList() {
    if (!_jointsFilled) {
        if (Engine::Rigidbody* main = mainRigidbody.get()) {
            jointsList.clear();
            CollectBelow(main->gameObject(), jointsList);
            _jointsFilled = true;
        }
    }
    return jointsList;
}

void PlaneModel::ActivateGoldenWings(const std::shared_ptr<Engine::Material>& material) {
    // Before Start the saved materials are not there yet: take them now, so the reset has them.
    if (_wingsMaterials.size() != wingsRenderer.size()) SetupGoldenWingsMaterial();
    for (const auto& r : wingsRenderer) {
        if (!r) continue;
        // Each slot needs its own entry: a renderer with three slots gets the same material three
        // times, and one with no slots still gets one.
        std::vector<std::shared_ptr<Engine::Material>> golden(
            std::max<size_t>(r->sharedMaterials().size(), 1), material);
        r->SetSharedMaterials(std::move(golden));
    }
    if (GameObject* fx = goldenWingsFX.get()) fx->SetActive(true);
}

// The second bound matters when nothing has been saved yet: the loop then does nothing and only
// the effect is hidden.
void PlaneModel::ResetGoldenWings() {
    for (size_t i = 0; i < wingsRenderer.size() && i < _wingsMaterials.size(); ++i)
        if (Engine::Renderer* r = wingsRenderer[i].get()) r->SetSharedMaterials(_wingsMaterials[i]);
    if (GameObject* fx = goldenWingsFX.get()) fx->SetActive(false);
}

const std::vector<Ref<Objects::Others::RocketsGroup>>& PlaneModel::GetRocketsGroupsList() {
    // The walk starts at the model's own object, not the main body's, so ReplaceMainRigidbody can
    // leave this list and its flag alone.
    if (!_rocketsFilled) {
        CollectBelow(gameObject(), rocketsGroupsList);
        _rocketsFilled = true;
    }
    return rocketsGroupsList;
}

const std::vector<Ref<Objects::Others::RocketsGroupTemp>>& PlaneModel::GetTempRocketsGroupsList() {
    if (!_tempRocketsFilled) {
        CollectBelow(gameObject(), rocketsGroupsTempsList);
        _tempRocketsFilled = true;
    }
    return rocketsGroupsTempsList;
}

bool PlaneModel::HasAnActiveRocket() {
    for (const auto& g : GetRocketsGroupsList())
        if (g && g->HasAnActiveRocket()) return true;
    return false;
}

std::vector<Objects::Others::Rocket*> PlaneModel::GetActiveRocketsList() {
    std::vector<Objects::Others::Rocket*> out;
    for (const auto& g : GetRocketsGroupsList()) {
        Objects::Others::Rocket* r = g ? g->GetActiveRocket() : nullptr;
        // Two mounts may report the same rocket; the search keeps its first place in the order.
        if (r != nullptr && std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    return out;
}

// Lists and flags must be reset together, since a set flag over an emptied list would make the
// getter return nothing for good. The getters return references to these vectors, so a caller
// still holding one sees it emptied here.
void PlaneModel::ReplaceMainRigidbody(Engine::Rigidbody* body) {
    mainRigidbody = body;
    allRigidbodiesList.clear();
    otherRigidbodiesList.clear();
    jointsList.clear();
    _allFilled = _otherFilled = _jointsFilled = false;
}

void PlaneModel::OnJointBroke(Joint* joint) {
    if (joint == nullptr) return;
    // The lookup has to come before the object is detached: a list first built afterwards would no
    // longer find the joint below the main body.
    const auto& joints = GetJointsList();
    if (std::find(joints.begin(), joints.end(), joint) == joints.end()) return;
    // The part flies on by itself: a root of the scene, where it was.
    joint->transform()->SetParent(nullptr, true);
    std::erase(jointsList, Ref<Joint>(joint));
    // If the body list has not been built yet there is nothing to erase, and a later walk misses
    // the body because it has left the hierarchy. Erasing also invalidates iterators, so no loop
    // over these lists may trigger a joint break.
    if (auto* body = joint->GetComponent<Engine::Rigidbody>())
        std::erase(otherRigidbodiesList, Ref<Engine::Rigidbody>(body));
}

void PlaneModel::SubscribeToEvents() {
    Utils::Others::JointBreakEventListener::onJointBroke.Subscribe(this, &PlaneModel::OnJointBroke);
}

void PlaneModel::UnsubscribeFromEvents() {
    Utils::Others::JointBreakEventListener::onJointBroke.Unsubscribe(this, &PlaneModel::OnJointBroke);
}

void PlaneModel::OnCloned(const Engine::CloneMap& map) {
    map.Remap(planeModelPoints);
    map.Remap(mainRigidbody);
    for (auto& t : bladeParentsList) map.Remap(t);
    for (auto& r : wingsRenderer) map.Remap(r);
    map.Remap(goldenWingsFX);
    // The lists belong to the original's bodies; the copy builds its own on first use.
    allRigidbodiesList.clear();
    otherRigidbodiesList.clear();
    jointsList.clear();
    rocketsGroupsList.clear();
    rocketsGroupsTempsList.clear();
    _wingsMaterials.clear();
    _allFilled = _otherFilled = _jointsFilled = _rocketsFilled = _tempRocketsFilled = false;
}

}  // namespace Game::Models::PlaneModels
