#pragma once
// SlingshotConnection: one rope (or chain) of the slingshot, hanging from a pole anchor to the
// plane's rope anchor. It shapes the rope between its two end points, holds the ends with two
// attachments, lets go of the plane when the launch passes the start, and removes its whole
// object when the slingshot is rebuilt. The rope is simulated every physics step until, let go,
// it is at rest or out of view; it is drawn by the optional line renderer; without one it works
// the same, unseen.

#include <memory>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Others/Others/SlingshotRope.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Rendering/LineRenderer.h"

namespace Engine {
class Camera;
}

namespace Game::Others::Others {

class SlingshotConnection : public Engine::Clonable<SlingshotConnection, Core::GameBehaviour>,
                            public Core::IEventSubscriberDeclarator {
public:
    static constexpr float Thickness = 0.015f;
    static constexpr float ChainResolution = 0.04f;
    static constexpr float RopeResolution = 0.02f;
    /// The rope is never drawn thinner than this on screen (a 3 cm rope vanishes in portrait).
    static constexpr float MinimumPixelWidth = 3.0f;
    /// A let-go rope whose particles all moved less than this (squared metres per step) for
    /// SettledStepsToSleep steps is at rest and is no longer stepped.
    static constexpr float SettledStepSquared = 1e-8f;
    static constexpr int SettledStepsToSleep = 25;

    /// The world width that covers pixels on camera's screen at point (its view depth).
    static float WorldWidthOfPixels(float pixels, Engine::Vector3 point, const Engine::Camera& camera);

    // ---- template ------------------------------------------------------------------------------
    std::string slingshotName;
    bool isChain = false;
    /// May be absent.
    Engine::Ref<Engine::LineRenderer> meshRenderer;

    // ---- set by Setup ----------------------------------------------------------------------------
    Engine::Ref<Engine::Transform> originConnectionPoint;
    Engine::Ref<Engine::Transform> targetConnectionPoint;

    SlingshotConnection() = default;
    SlingshotConnection(const SlingshotConnection& other);

    /// Stores the pole and plane anchors and builds the rope between them.
    void Setup(Engine::Transform* originConnectionPointTransform,
               Engine::Transform* targetConnectionPointTransform);
    /// Destroys the plane attachment: the rope hangs from the pole only.
    void ReleaseConnection();

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    const SlingshotRope& rope() const { return _rope; }
    /// True while the rope is not stepped: let go of the plane and either at rest or out of the
    /// main camera's view (a moved pole wakes it).
    bool ShouldSleep() const;
    const RopeAttachment* poleAttachment() const { return _poleAttachment.get(); }
    const RopeAttachment* planeAttachment() const { return _planeAttachment.get(); }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void SetupRope();
    void CreateRopeBlueprint();
    void SetupRopePathPoints();
    void SetupParticleAttachments();
    void SetupMeshRenderer();
    void UpdateRenderer();
    /// The drawn width at each end: the rope's own, or the screen minimum where that is wider.
    void UpdateWidths(Engine::LineRenderer& renderer);
    void OnTriggeredReleaseConnections();
    static bool InView(Engine::Vector3 point);
    void OnSlingshotConnectionsRebuildRequested();

    SlingshotRope _rope;
    std::unique_ptr<RopeAttachment> _poleAttachment;
    std::unique_ptr<RopeAttachment> _planeAttachment;
    std::vector<Engine::Vector3> _positions;
    float _drawnStart = 0.0f;
    float _drawnEnd = 0.0f;
    int _settledSteps = 0;
    bool _subscribed = false;
};

}  // namespace Game::Others::Others
