/*
 * Simulates and draws one rope between a pole and the plane. Setup builds the rope from its two
 * connection points and pins both ends; FixedUpdate steps the simulation and LateUpdate copies the
 * particle positions to the line renderer. When the drag handler triggers the release, only the
 * plane's pin is dropped and the rope swings from the pole until it settles. A rebuild request
 * destroys the whole object. The particles are in world space, which the renderer and the
 * comparisons with the pole and camera rely on.
 */
#include "Game/Others/Others/SlingshotConnection.h"

#include <algorithm>
#include <cmath>

#include "Game/Signals/SlingshotConnectionsRebuildRequestedSignal.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/RenderSystem.h"

namespace Game::Others::Others {

using Halvorn::SignalHub::SignalHub;

SlingshotConnection::SlingshotConnection(const SlingshotConnection& other)
    : Engine::Clonable<SlingshotConnection, Core::GameBehaviour>(other),
      Core::IEventSubscriberDeclarator(other),
      slingshotName(other.slingshotName),
      isChain(other.isChain),
      meshRenderer(other.meshRenderer),
      originConnectionPoint(other.originConnectionPoint),
      targetConnectionPoint(other.targetConnectionPoint) {
    // A clone is a fresh template copy: its rope is built by its own Setup.
}

void SlingshotConnection::OnCloned(const Engine::CloneMap& map) {
    map.Remap(meshRenderer);
    map.Remap(originConnectionPoint);
    map.Remap(targetConnectionPoint);
}

void SlingshotConnection::Setup(Engine::Transform* originConnectionPointTransform,
                                Engine::Transform* targetConnectionPointTransform) {
    originConnectionPoint = originConnectionPointTransform;
    targetConnectionPoint = targetConnectionPointTransform;
    SetupRope();
}

// The order matters: the path is written into the blueprint, the attachments act on the rope
// generated from that path, and the renderer reads the resulting particles.
void SlingshotConnection::SetupRope() {
    CreateRopeBlueprint();
    SetupRopePathPoints();
    SetupParticleAttachments();
    SetupMeshRenderer();
}

void SlingshotConnection::CreateRopeBlueprint() {
    auto blueprint = std::make_unique<RopeBlueprint>();
    blueprint->pooledParticles = 0;
    blueprint->thickness = Thickness;
    blueprint->resolution = isChain ? ChainResolution : RopeResolution;
    _rope.blueprint = std::move(blueprint);
}

void SlingshotConnection::SetupRopePathPoints() {
    RopeBlueprint& blueprint = *_rope.blueprint;
    // Cleared before the check, so a missing connection point regenerates the rope from an empty
    // path.
    blueprint.path.clear();
    if (!originConnectionPoint || !targetConnectionPoint) {
        Engine::Debug::LogWarning(
            "[SlingshotConnection] Setup without both connection points; the rope stays empty.");
        _rope.Regenerate(transform());
        return;
    }
    // The path is kept in this object's local space, so the world positions are converted first.
    const Engine::Vector3 a = transform()->InverseTransformPoint(originConnectionPoint->position());
    const Engine::Vector3 b = transform()->InverseTransformPoint(targetConnectionPoint->position());
    for (auto [name, position] : {std::pair{"A", a}, std::pair{"B", b}}) {
        RopeControlPoint point;
        point.name = name;
        point.position = position;
        // Both points get tangents along the line between the ends: with A at (0, 0, 0) and B at
        // (0, 0, 2), in is (0, 0, -2) and out is (0, 0, 2).
        point.inTangent = a - b;
        point.outTangent = b - a;
        point.normal = Engine::Vector3::up();
        blueprint.path.push_back(point);
    }
    // The path changed: the rope is generated again from it.
    _rope.Regenerate(transform());
}

void SlingshotConnection::SetupParticleAttachments() {
    // A rebuilt rope must not inherit the count of still steps, or it could sleep at once after
    // its release.
    _settledSteps = 0;
    _poleAttachment = std::make_unique<RopeAttachment>(
        RopeAttachment{originConnectionPoint, RopeBlueprint::FirstParticleGroup});
    _planeAttachment = std::make_unique<RopeAttachment>(
        RopeAttachment{targetConnectionPoint, RopeBlueprint::SecondParticleGroup});
    // A step of zero length applies the new attachments before SetupMeshRenderer takes the first
    // positions.
    _rope.Step(0.0f, Engine::Physics::gravity(), _poleAttachment.get(), _planeAttachment.get());
}

void SlingshotConnection::SetupMeshRenderer() {
    if (Engine::LineRenderer* renderer = meshRenderer.get()) {
        renderer->useWorldSpace = true;
        // Thickness acts as a radius here, so the drawn width is twice that.
        renderer->widthMultiplier = Thickness * 2.0f;
        renderer->SetEnabled(true);
        UpdateRenderer();
    }
}

void SlingshotConnection::ReleaseConnection() {
    // An empty plane attachment is also the mark of a released rope: FixedUpdate then counts still
    // steps and ShouldSleep may let it rest.
    _planeAttachment.reset();
}

void SlingshotConnection::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
}

void SlingshotConnection::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void SlingshotConnection::SubscribeToEvents() {
    // The flag makes repeated calls harmless, whether they come from OnEnable or through the
    // subscriber interface, so each handler is added once.
    if (_subscribed) return;
    _subscribed = true;
    UI::Handlers::Others::PlaneDragHandler::onTriggeredReleaseConnections.Subscribe(
        this, &SlingshotConnection::OnTriggeredReleaseConnections);
    SignalHub::Get<Signals::SlingshotConnectionsRebuildRequestedSignal>().AddListener(
        this, &SlingshotConnection::OnSlingshotConnectionsRebuildRequested);
}

void SlingshotConnection::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    UI::Handlers::Others::PlaneDragHandler::onTriggeredReleaseConnections.Unsubscribe(
        this, &SlingshotConnection::OnTriggeredReleaseConnections);
    SignalHub::Get<Signals::SlingshotConnectionsRebuildRequestedSignal>().RemoveListener(
        this, &SlingshotConnection::OnSlingshotConnectionsRebuildRequested);
}

void SlingshotConnection::OnTriggeredReleaseConnections() {
    ReleaseConnection();
}

void SlingshotConnection::OnSlingshotConnectionsRebuildRequested() {
    Engine::Object::Destroy(gameObject());
}

void SlingshotConnection::FixedUpdate() {
    if (ShouldSleep()) return;
    _rope.Step(Engine::Time::fixedDeltaTime(), Engine::Physics::gravity(), _poleAttachment.get(),
               _planeAttachment.get());
    if (_planeAttachment) return;
    // Let go of the plane: the rope only swings out. Once it is still it stays still.
    float largest = 0.0f;
    // The largest squared movement of a particle in this step decides, so one particle still
    // swinging sets the count back to zero.
    for (const auto& p : _rope.simulation.particles())
        largest = std::max(largest, (p.position - p.previousPosition).sqrMagnitude());
    _settledSteps = largest <= SettledStepSquared ? _settledSteps + 1 : 0;
}

// Decides whether FixedUpdate may skip a step. The order of the tests matters: the particle count
// is checked before the first and last particles are read, and a moved pole wakes the rope even
// after it has settled.
bool SlingshotConnection::ShouldSleep() const {
    // The rope is only looks (nothing in the launch reads it): unseen, it need not swing.
    if (Engine::RenderSystem::drawsNothing()) return true;
    // Held by the plane, the rope moves with it; a rebuilt rope starts awake.
    if (_planeAttachment || _rope.simulation.particleCount() == 0) return false;
    const std::vector<Engine::RopeSimulation::Particle>& particles = _rope.simulation.particles();
    // A moved pole (or its anchor gone) wakes it: the pinned end must follow.
    const Engine::Transform* pole = originConnectionPoint.get();
    if (pole != nullptr && pole->position() != particles.front().position) return false;
    if (_settledSteps >= SettledStepsToSleep) return true;
    // Off screen, a released rope pauses without counting as settled, and it swings on once either
    // end is back in view.
    return !InView(particles.front().position) && !InView(particles.back().position);
}

bool SlingshotConnection::InView(Engine::Vector3 point) {
    // Without a camera nothing tells what is seen: the rope counts as shown.
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return true;
    const Engine::Vector3 v = camera->WorldToViewportPoint(point);
    // The viewport runs from 0 to 1, and the margin widens it by a quarter on each side: x = 1.2
    // still counts as in view, 1.3 does not. Points behind the camera have a z of zero or less.
    constexpr float margin = 0.25f;
    return v.z > 0.0f && v.x >= -margin && v.x <= 1.0f + margin && v.y >= -margin && v.y <= 1.0f + margin;
}

void SlingshotConnection::LateUpdate() {
    if (Engine::RenderSystem::drawsNothing()) return;
    UpdateRenderer();
}

void SlingshotConnection::UpdateRenderer() {
    Engine::LineRenderer* renderer = meshRenderer.get();
    if (renderer == nullptr) return;
    // The positions come first because UpdateWidths measures the two ends from them.
    _rope.simulation.GetPositions(_positions);
    UpdateWidths(*renderer);
    renderer->AssignPositions(_positions);
}

// Finds the world height the camera shows at the point's depth and takes the share that the pixels
// have of the screen height. Orthographic size 5 shows 10 units, so 2 pixels of 1000 are 0.02. In
// perspective, depth 10 at a 90 degree field of view shows 20 units, which makes it 0.04.
float SlingshotConnection::WorldWidthOfPixels(float pixels, Engine::Vector3 point,
                                              const Engine::Camera& camera) {
    float height = static_cast<float>(camera.pixelHeight());
    // Zero lets the caller's max fall back to the rope's own width; a point behind the camera
    // gives zero as well.
    if (!(height > 0.0f)) return 0.0f;
    float viewHeight = 0.0f;
    if (camera.orthographic) {
        viewHeight = 2.0f * camera.orthographicSize;
    } else {
        const Engine::Transform* t = camera.transform();
        float depth = Engine::Vector3::Dot(point - t->position(), t->forward());
        viewHeight =
            2.0f * std::max(depth, 0.0f) * std::tan(camera.fieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
    }
    return pixels * viewHeight / height;
}

void SlingshotConnection::UpdateWidths(Engine::LineRenderer& renderer) {
    float own = Thickness * 2.0f;
    float start = own, end = own;
    if (const Engine::Camera* camera = Engine::Camera::main(); camera != nullptr && !_positions.empty()) {
        // Each end is sized for its own distance, so a thin rope far away stays at least
        // MinimumPixelWidth wide on screen.
        start = std::max(own, WorldWidthOfPixels(MinimumPixelWidth, _positions.front(), *camera));
        end = std::max(own, WorldWidthOfPixels(MinimumPixelWidth, _positions.back(), *camera));
    }
    // A new width curve only when the widths really change (the camera moves every frame).
    auto near = [](float a, float b) { return std::fabs(a - b) <= 0.02f * std::max(a, b); };
    // The comparison is with the widths last set, not those of the last frame, so slow drift adds
    // up until it passes 2 percent: from 0.100, a width of 0.101 is ignored and 0.103 is set.
    if (near(start, _drawnStart) && near(end, _drawnEnd)) return;
    _drawnStart = start;
    _drawnEnd = end;
    renderer.SetWidths(start, end);
}

}  // namespace Game::Others::Others
