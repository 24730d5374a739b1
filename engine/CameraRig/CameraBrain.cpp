/*
 * Drives the rendering camera from the virtual cameras. ManualUpdate first brings the RigCamera
 * states up to date, then ages or starts a blend, then mixes the states and pushes the result;
 * this order lets the choice and the mix read states of the current step. _output holds the last
 * picture pushed and doubles as the starting picture of a blend that interrupts another. Enabling
 * puts the brain in a shared list and in the frame loop, and disabling takes it out of both.
 */
#include "engine/CameraRig/CameraBrain.h"

#include <algorithm>

#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Screen.h"

namespace Engine {

namespace {

std::vector<CameraBrain*>& Brains() {
    static std::vector<CameraBrain*> brains;
    return brains;
}

void Remove(CameraBrain* b) {
    auto& list = Brains();
    list.erase(std::remove(list.begin(), list.end(), b), list.end());
}

/// Blends that end within this of their duration count as done (float steps add up short).
constexpr float kBlendEndSlack = 1e-5f;

}  // namespace

// Only the settings are copied. The live camera, blend, output and frame subscription start empty,
// so the copy enters the list through its own OnEnable.
CameraBrain::CameraBrain(const CameraBrain& other)
    : Clonable(other),
      defaultBlend(other.defaultBlend),
      worldUp(other.worldUp),
      ignoreTimeScale(other.ignoreTimeScale) {}

CameraBrain::~CameraBrain() {
    Remove(this);
}

const std::vector<CameraBrain*>& CameraBrain::allBrains() {
    return Brains();
}

void CameraBrain::OnEnable() {
    // Removing first keeps the brain from being listed twice.
    Remove(this);
    Brains().push_back(this);
    _system = FrameLoop::AddSystem(FramePhase::LateUpdate, kSystemOrder, [this] { FrameStep(); });
}

void CameraBrain::OnDisable() {
    _system.Reset();
    Remove(this);
    // _live and _hasOutput survive, so a different camera found after re-enabling can still blend
    // in.
    _blend.reset();
}

void CameraBrain::FrameStep() {
    ManualUpdate(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

float CameraBrain::OutputAspect() const {
    if (const Camera* camera = GetComponent<Camera>()) return camera->aspect();
    float h = static_cast<float>(Screen::height());
    return h > 0.0f ? static_cast<float>(Screen::width()) / h : 1.0f;
}

void CameraBrain::ManualUpdate(float deltaTime) {
    // A negative step counts as 0, so a blend cannot run backwards.
    deltaTime = Mathf::Max(deltaTime, 0.0f);
    // The first enabled brain moves the cameras; other brains only read them.
    if (Brains().empty() || Brains().front() == this || !isActiveAndEnabled())
        RigCamera::UpdateAll(worldUp, deltaTime, OutputAspect());
    ChooseLiveCamera(deltaTime);

    RigCamera* live = _live.get();
    if (live == nullptr) {
        _blend.reset();
        return;
    }
    CameraState shown = live->state();
    if (_blend) {
        // An interrupted blend has no from camera, so its _blendSource stays frozen at the picture
        // it started with.
        if (RigCamera* from = _blend->from.get(); from != nullptr && from->isActiveAndEnabled())
            _blendSource = from->state();
        shown = CameraState::Lerp(_blendSource, shown, _blend->weight());
    }
    _output = shown;
    _hasOutput = true;
    Push(shown);
}

void CameraBrain::ChooseLiveCamera(float deltaTime) {
    RigCamera* best = RigCamera::HighestPriority();
    // The running blend ages before a new one can start, so a new blend is shown at time 0 in its
    // first step. A 2 second blend ends once about 1.99999 seconds have passed.
    if (_blend) {
        _blend->timeInBlend += deltaTime;
        if (_blend->timeInBlend >= _blend->duration - kBlendEndSlack) _blend.reset();
    }
    if (best == _live.get()) return;

    RigCamera* previous = _live.get();
    _live = best;
    // With nothing shown yet, or no blend time, the new camera is taken at once.
    if (best == nullptr || !_hasOutput || defaultBlend.duration() <= 0.0f) {
        _blend.reset();
        return;
    }
    CameraBlendInfo blend;
    blend.definition = defaultBlend;
    blend.duration = defaultBlend.duration();
    blend.to = best;
    // _blend is still the old blend here; had it finished in this step, it would have been cleared
    // above and the previous camera's own state would be the source.
    if (_blend) {
        _blendSource = _output;  // interrupted: start from the picture of this moment
    } else {
        blend.from = previous;
        _blendSource = previous != nullptr ? previous->state() : _output;
    }
    _blend = blend;
}

void CameraBrain::Push(const CameraState& state) {
    transform()->SetPositionAndRotation(state.FinalPosition(), state.FinalRotation());
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = Mathf::Clamp(state.lens.fieldOfView, 1.0f, 179.0f);
        camera->nearClipPlane = state.lens.nearClipPlane;
        camera->farClipPlane = state.lens.farClipPlane;
    }
}

}  // namespace Engine
