/*
 * Builds, centres and scales a lifeless copy of the current plane for the shop, with its pilot
 * either seated or standing beside it. OnEnable marks a build as pending, and Update runs it once
 * the template source is wired. SetEquipped does each rebuild: it empties the content node, calls
 * SpawnPlane, settles which pilot shows, and refreshes the camera last. The content node survives
 * rebuilds, and with it the turn and scale; the cached centre is kept until the next enable.
 */
#include "Game/Shop/PlaneShopPreviewSpawner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <typeinfo>

#include "Game/Core/GameBehaviour.h"
#include "Game/Objects/Others/Character.h"
#include "Game/Shop/CharacterPreviewRotator.h"
#include "Game/Shop/DisableRagdoll.h"
#include "Game/Shop/PreviewCameraFitter.h"
#include "Game/Shop/WingmanState.h"
#include "Game/UI/Buttons/Others/GemCostButton.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/LineRenderer.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Rendering/TrailRenderer.h"

namespace Game::Shop {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

/// First transform under root (itself excluded, inactive ones included) that passes test.
template <class Test>
Transform* FindBelow(Transform* root, Test test) {
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (test(child)) return child;
        if (Transform* found = FindBelow(child, test)) return found;
    }
    return nullptr;
}

/// A component of the game's own code (not one of the engine's built-ins such as animators).
bool IsGameScript(const Engine::Component* c) {
    // DisableRagdoll, for one, is no GameBehaviour and is caught by the name test below. That test
    // relies on Itanium-style type names, as GCC and Clang produce: a type inside namespace Game
    // starts with N, the length 4, then Game, so Game::Shop::DisableRagdoll reads
    // N4Game4Shop14DisableRagdollE.
    if (dynamic_cast<const Core::GameBehaviour*>(c) != nullptr) return true;
    // Game types outside the GameBehaviour base (pilot toggles and the like) live in Game::.
    const char* name = typeid(*c).name();
    return std::string_view(name).starts_with("N4Game");
}

}  // namespace

float PlaneShopPreviewSpawner::ContentScaleFor(Vector3 size, float padding, float targetMaxSize,
                                               float minScale, float maxScale) {
    // The diagonal of width and depth is the widest the box can appear at any turn about the
    // vertical axis. With the default settings a size of (3, 1, 4) gives a diagonal of 5 and a
    // scale of 1.02 / 5 = 0.204; a size of (1, 1, 1) gives about 0.72, which is capped at 0.35.
    const float max2D = std::max(size.y, std::sqrt(size.x * size.x + size.z * size.z));
    // The negated test catches a NaN as well as zero, so neither reaches the division.
    if (!(max2D > 0.0f)) return maxScale;
    return std::clamp(padding * targetMaxSize / max2D, minScale, maxScale);
}

void PlaneShopPreviewSpawner::EnsureContent() {
    if (_content) return;
    Transform* root = previewRoot ? previewRoot.get() : transform();
    GameObject* go = GameObject::Create("PreviewContent", root);
    go->transform()->SetLocalPosition(Vector3::zero());
    go->transform()->SetLocalRotation(Quaternion::identity());
    go->transform()->SetLocalScale(Vector3::one());
    _content = go->transform();
}

void PlaneShopPreviewSpawner::OnEnable() {
    EnsureContent();
    // Forces the first build of this enable to measure the centre anew; later toggles reuse it, so
    // the plane does not shift between them.
    _hasCachedCenter = false;
    if (auto* f = fitter.get()) f->ResetSizeLock();
    _subscription = UI::Buttons::Others::GemCostButton::onEquipChanged.Subscribe(
        [this](bool equipped) { SetEquipped(equipped); });
    _pendingFirstBuild = true;
    // Builds at once when the source is already wired; otherwise the pending flag stays set and
    // later frames try again.
    Update();
}

void PlaneShopPreviewSpawner::Update() {
    // The plane's source may be wired after the preview wakes.
    if (!_pendingFirstBuild || !currentPlaneTemplate) return;
    _pendingFirstBuild = false;
    SetEquipped(WingmanState::IsEquipped());
}

void PlaneShopPreviewSpawner::OnDisable() {
    _subscription = {};
    ClearContent();
}

void PlaneShopPreviewSpawner::ClearContent() {
    // A snapshot: while the whole preview goes (a scene unload) the children stay attached.
    if (Transform* content = _content.get(); content != nullptr && !content->gameObject()->IsDestroying()) {
        std::vector<GameObject*> children;
        for (int i = 0; i < content->childCount(); ++i)
            children.push_back(content->GetChild(i)->gameObject());
        for (GameObject* child : children) Engine::Object::DestroyImmediate(child);
    }
    // Dropped even when the children were left to the scene unload. The cached centre is not
    // touched, because SetEquipped comes through here on each toggle.
    _plane = nullptr;
    _inPlaneCharacter = nullptr;
    _outsideChar = nullptr;
    _centerAnchor = nullptr;
    _hasBuiltInChar = false;
}

void PlaneShopPreviewSpawner::SetEquipped(bool equipped) {
    EnsureContent();
    Transform* content = _content.get();
    // The player's turn survives a toggle; the first copy since the panel opened starts from the
    // initial turn.
    const bool keepTurn = static_cast<bool>(_plane);
    const Quaternion turn = content->rotation();
    const Vector3 scale = content->localScale();
    ClearContent();
    const bool spawned = SpawnPlane();
    // SpawnPlane has just written its own turn and scale to the content node; putting the old ones
    // back keeps the size fitted by the earlier build.
    if (keepTurn) {
        content->SetRotation(turn);
        content->SetLocalScale(scale);
    }
    if (spawned && _hasBuiltInChar) {
        if (auto* pilot = _inPlaneCharacter.get()) pilot->SetActive(equipped);
        if (!equipped && outsideCharacterTemplate) {
            MakeOutsideCharacter();
            RefreshCamera();
            // Leaving here matters: the block below would destroy the standing character just
            // made.
            return;
        }
    }
    if (auto* standing = _outsideChar.get()) {
        Engine::Object::DestroyImmediate(standing);
        _outsideChar = nullptr;
    }
    RefreshCamera();
}

bool PlaneShopPreviewSpawner::SpawnPlane() {
    Transform* content = _content.get();
    const std::string name = currentPlaneTemplate ? currentPlaneTemplate() : std::string();
    if (name.empty() || !Engine::Templates::IsRegistered(name)) {
        Engine::Debug::LogWarning(
            "[PilotShop] no plane template for the current engine tier; the preview is empty");
        if (auto* f = fitter.get()) f->SetTarget(nullptr);
        RefreshCamera();
        return false;
    }
    // Built inactive so nothing of the copy runs before it is frozen.
    GameObject* holder = GameObject::Create("PreviewHolder", content);
    holder->SetActive(false);
    GameObject* copy = Engine::Templates::Instantiate(name, holder->transform(), false);
    if (copy == nullptr) {
        Engine::Object::DestroyImmediate(holder);
        return false;
    }
    // The order is fixed: freeze while the inactive holder still keeps the copy asleep, move the
    // copy out, and only then destroy the holder, which would otherwise take the copy with it.
    Freeze(copy);
    copy->transform()->SetParent(content, false);
    Engine::Object::DestroyImmediate(holder);
    copy->transform()->SetLocalPosition(Vector3::zero());
    copy->transform()->SetLocalRotation(Quaternion::identity());
    copy->transform()->SetLocalScale(Vector3::one());
    copy->transform()->SetLocalEulerAngles(initialPlaneEuler);
    if (resetRotationOnSpawn) content->SetLocalEulerAngles(initialPivotEuler);
    MoveToForcedLayer(copy);
    _plane = copy;

    Transform* root = copy->transform();
    Transform* pilot =
        FindBelow(root, [](Transform* t) { return t->gameObject()->CompareTag("CharacterTop"); });
    if (pilot == nullptr)
        pilot = FindBelow(root, [](Transform* t) { return t->gameObject()->CompareTag("Root_M"); });
    // Our plane templates carry no pilot tags: the pilot's own component marks it.
    if (pilot == nullptr)
        if (auto* character = copy->GetComponentInChildren<Objects::Others::Character>(true))
            pilot = character->transform();
    _hasBuiltInChar = pilot != nullptr;
    _inPlaneCharacter = pilot != nullptr ? pilot->gameObject() : nullptr;

    // The exact name wins, whatever its case. Failing that, the first rigidbody with both words in
    // its name is taken, so "Main Rigidbody 2" still matches.
    Transform* anchor = FindBelow(root, [](Transform* t) { return Lower(t->name()) == "mainrigidbody"; });
    if (anchor == nullptr)
        anchor = FindBelow(root, [](Transform* t) {
            const std::string n = Lower(t->name());
            return t->GetComponent<Engine::Rigidbody>() != nullptr && n.find("main") != std::string::npos &&
                   n.find("rigid") != std::string::npos;
        });
    _centerAnchor = anchor;

    copy->SetActive(true);
    std::vector<Engine::Ref<Transform>> excluded;
    if (pilot != nullptr) excluded.emplace_back(pilot);
    // The anchor is preferred, then the middle of what is drawn without the pilot. The last
    // resort, the content node's own position, converts to a local zero and so shifts nothing.
    // Storing the result in local space keeps it valid when the node is turned or scaled.
    if (!_hasCachedCenter) {
        Vector3 centre = Vector3::zero();
        Engine::Bounds bounds;
        if (anchor != nullptr)
            centre = anchor->position();
        else if (PreviewCameraFitter::DrawnBounds(root, excluded, bounds))
            centre = bounds.center;
        else
            centre = content->position();
        _cachedCenterLocal = content->InverseTransformPoint(centre);
        _hasCachedCenter = true;
    }
    // Puts the centre on the content node's origin, the point the preview turns about: a centre at
    // (0, 0.5, 1) moves the root to (0, -0.5, -1).
    root->SetLocalPosition(root->localPosition() - _cachedCenterLocal);

    // Measured unturned at scale 1 without the pilot; the turn and the pilot come back after.
    const Quaternion turn = content->localRotation();
    const bool pilotShown = pilot != nullptr && pilot->gameObject()->activeSelf();
    if (pilot != nullptr) pilot->gameObject()->SetActive(false);
    content->SetLocalRotation(Quaternion::identity());
    // A scale left from an earlier build would be measured along with the plane: at 0.204 a span
    // of 5 reads as 1.02, and the result would be the 0.35 cap instead of 0.204. If nothing is
    // drawn, the scale stays 1.
    content->SetLocalScale(Vector3::one());
    Engine::Bounds size;
    if (PreviewCameraFitter::DrawnBounds(root, {}, size)) {
        _baseMax2D =
            std::max(size.size().y, std::sqrt(size.size().x * size.size().x + size.size().z * size.size().z));
        content->SetLocalScale(Vector3::one() *
                               ContentScaleFor(size.size(), padding, targetMaxSize, minScale, maxScale));
    }
    content->SetLocalRotation(turn);
    if (pilot != nullptr) pilot->gameObject()->SetActive(pilotShown);

    if (auto* r = rotator.get()) r->SetPivot(content);
    // The fitter gets the pilot as an exclusion. Its refresh waits for SetEquipped, which first
    // decides which pilot is visible.
    if (auto* f = fitter.get()) {
        f->SetTarget(root);
        f->SetExcludes(excluded);
        f->SetCenter(content);
    }
    return true;
}

// Components are switched off rather than removed, inactive children included, so the copy keeps
// its full hierarchy for the pilot and anchor searches that follow.
void PlaneShopPreviewSpawner::Freeze(GameObject* copy) {
    for (auto* body : copy->GetComponentsInChildren<Engine::Rigidbody>(true)) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    for (auto* collider : copy->GetComponentsInChildren<Engine::Collider>(true)) collider->SetEnabled(false);
    for (auto* particles : copy->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        particles->Stop(true);
        particles->Clear(true);
    }
    for (auto* trail : copy->GetComponentsInChildren<Engine::TrailRenderer>(true)) trail->SetEnabled(false);
    for (auto* line : copy->GetComponentsInChildren<Engine::LineRenderer>(true)) line->SetEnabled(false);
    // Engine behaviours such as animators stay enabled. The spawner's own type is exempt because
    // its name would match the game test too.
    for (auto* behaviour : copy->GetComponentsInChildren<Engine::Behaviour>(true))
        if (IsGameScript(behaviour) && dynamic_cast<PlaneShopPreviewSpawner*>(behaviour) == nullptr)
            behaviour->SetEnabled(false);
}

void PlaneShopPreviewSpawner::MakeOutsideCharacter() {
    // A plane without a pilot of its own gets no standing one either, and a second call does not
    // add another.
    if (!_hasBuiltInChar || _outsideChar || !outsideCharacterTemplate) return;
    GameObject* standing =
        Engine::Templates::Instantiate(outsideCharacterTemplate.name(), _content.get(), false);
    if (standing == nullptr) return;
    Transform* t = standing->transform();
    // The offset is in the content node's space, so the character turns and scales with the plane:
    // at a content scale of 0.2 the default 1.2 becomes 0.24 beside it.
    t->SetLocalPosition(outsideLocalOffset);
    t->SetLocalEulerAngles(outsideLocalEuler);
    t->SetLocalScale(Vector3::one() * outsideScaleMul);
    MoveToForcedLayer(standing);
    // It stands in the shop: a ragdoll would fold it onto the floor.
    for (auto* pose : standing->GetComponentsInChildren<DisableRagdoll>(true)) pose->enableRagdoll = false;
    // Holds the bodies still right away, without waiting for DisableRagdoll to apply its state,
    // and also covers a model that has no such component.
    for (auto* body : standing->GetComponentsInChildren<Engine::Rigidbody>(true)) {
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    if (auto* animator = standing->GetComponentInChildren<Engine::Animator>(true);
        animator != nullptr && !outsideAnimState.empty())
        animator->CrossFade(outsideAnimState, 0.05f);
    _outsideChar = standing;
}

void PlaneShopPreviewSpawner::MoveToForcedLayer(GameObject* go) const {
    const int layer = forceLayerName.empty() ? -1 : Engine::LayerMask::NameToLayer(forceLayerName);
    // An empty layer name leaves the objects on the layers they came with.
    if (layer < 0) return;
    go->SetLayer(layer);
    // A layer belongs to a single object and is not inherited, so each child is set, hidden ones
    // included.
    for (auto* t : go->GetComponentsInChildren<Transform>(true)) t->gameObject()->SetLayer(layer);
}

void PlaneShopPreviewSpawner::RefreshCamera() {
    if (auto* f = fitter.get()) f->Refresh();
}

}  // namespace Game::Shop
