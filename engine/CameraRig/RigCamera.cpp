/*
 * Keeps a process-wide list of enabled cameras and turns each one's transform pose into a camera
 * state by running its stages. Enabling a camera appends it to the list with a fresh stamp;
 * HighestPriority and UpdateAll both work from that list. The list holds plain pointers, so
 * disabling and destruction must both take the camera out.
 */
#include "engine/CameraRig/RigCamera.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/ScratchCopy.h"

namespace Engine {

namespace {

struct Registry {
    std::vector<RigCamera*> enabled;
    uint64_t nextStamp = 1;
};

Registry& R() {
    static Registry registry;
    return registry;
}

// Does nothing when the camera is not listed, so enabling, disabling and destruction can all call
// it.
void Remove(RigCamera* c) {
    auto& list = R().enabled;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

// State, stamp and flags are left at their defaults: a clone is not in the list and gets its own
// when it is enabled.
RigCamera::RigCamera(const RigCamera& other)
    : Clonable(other),
      priority(other.priority),
      follow(other.follow),
      lookAt(other.lookAt),
      lens(other.lens) {}

RigCamera::~RigCamera() {
    Remove(this);
}

void RigCamera::OnCloned(const CloneMap& map) {
    map.Remap(follow);
    map.Remap(lookAt);
}

void RigCamera::OnEnable() {
    Remove(this);
    R().enabled.push_back(this);
    _activationStamp = R().nextStamp++;
    // Only before the first update; a camera enabled again keeps its last state until it is
    // updated.
    if (!_stateInitialised) {
        _state.position = transform()->position();
        _state.rotation = transform()->rotation();
        _state.lens = lens;
    }
    InvalidatePreviousState();
}

void RigCamera::OnDisable() {
    Remove(this);
}

void RigCamera::InvalidatePreviousState() {
    _previousStateValid = false;
    for (RigStage* stage : gameObject()->GetComponents<RigStage>()) stage->ResetDamping();
}

RigStage* RigCamera::GetStage(RigStageKind kind) const {
    return gameObject()->FindComponent<RigStage>(
        [kind](const RigStage* stage) { return stage->enabled() && stage->stageKind() == kind; });
}

void RigCamera::UpdateCameraState(Vector3 worldUp, float deltaTime, float aspect) {
    Transform* t = transform();
    // A negative deltaTime turns damping off for this update, and the stages then see 0 instead of
    // the negative value.
    bool previousValid = _previousStateValid && _stateInitialised && deltaTime >= 0.0f;
    CameraState s;
    s.position = t->position();
    s.rotation = t->rotation();
    s.lens = lens;
    RigStageContext context{*this, deltaTime < 0.0f ? 0.0f : deltaTime, previousValid, worldUp, aspect};

    bool placed = false;
    bool turned = false;
    if (follow) {
        if (RigStage* body = GetStage(RigStageKind::Body)) {
            body->MutateCameraState(context, s);
            placed = true;
        }
    }
    if (lookAt) {
        if (RigStage* aim = GetStage(RigStageKind::Aim)) {
            aim->MutateCameraState(context, s);
            turned = true;
        }
    }
    if (RigStage* noise = GetStage(RigStageKind::Noise)) noise->MutateCameraState(context, s);

    _state = s;
    _stateInitialised = true;
    _previousStateValid = true;
    // The next update starts from this pose, so body and aim results carry over between frames.
    if (placed) t->SetPosition(s.position);
    if (turned) t->SetRotation(s.rotation);
}

const std::vector<RigCamera*>& RigCamera::allCameras() {
    return R().enabled;
}

RigCamera* RigCamera::HighestPriority() {
    RigCamera* best = nullptr;
    for (RigCamera* c : R().enabled) {
        // With priorities 10 and 10 and stamps 3 and 5, the camera stamped 5 wins; priority 11
        // beats both.
        if (best == nullptr || c->priority > best->priority ||
            (c->priority == best->priority && c->_activationStamp > best->_activationStamp))
            best = c;
    }
    return best;
}

void RigCamera::UpdateAll(Vector3 worldUp, float deltaTime, float aspect) {
    // A stage may enable or disable cameras; walk a copy through handles.
    struct Site;
    ScratchCopy<Ref<RigCamera>, Site> cameras(R().enabled);
    for (auto& ref : cameras)
        if (RigCamera* c = ref.get(); c != nullptr && c->isActiveAndEnabled())
            c->UpdateCameraState(worldUp, deltaTime, aspect);
}

}  // namespace Engine
