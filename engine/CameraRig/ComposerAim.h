#pragma once
// ComposerAim: the aim stage that keeps the look-at target at a chosen place of the picture.
// Screen positions are viewport fractions: x 0 left to 1 right, y 0 bottom to 1 top, 0.5 the
// centre. Around the screen position lie two zones, sized in fractions of the picture:
//   dead zone  while the target is inside it the camera does not turn;
//   soft zone  between the dead and the soft zone's edges the camera turns, damped, until the
//              target is back at the dead zone's edge;
//   outside    the camera turns at once so that the target is on the soft zone's edge.
// The camera turns about the world's up (yaw) and its own right (pitch) and never rolls; the lens
// roll is added afterwards. Horizontal and vertical damping are frame-rate independent times.

#include "engine/CameraRig/RigStage.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class ComposerAim : public Clonable<ComposerAim, RigStage> {
public:
    /// Added to the look-at target's position, in the target's own axes (metres).
    Vector3 trackedObjectOffset;
    /// Seconds to bring the target 99 % of the way back to the dead zone (0: at once).
    float horizontalDamping = 0.5f;
    float verticalDamping = 0.5f;
    float screenX = 0.5f;
    float screenY = 0.5f;
    /// Fractions of the picture's width and height, 0..2.
    float deadZoneWidth = 0.0f;
    float deadZoneHeight = 0.0f;
    float softZoneWidth = 0.8f;
    float softZoneHeight = 0.8f;
    /// -0.5..0.5: moves the soft zone off-centre around the dead zone.
    float biasX = 0.0f;
    float biasY = 0.0f;

    RigStageKind stageKind() const override { return RigStageKind::Aim; }
    void MutateCameraState(const RigStageContext& context, CameraState& state) override;

    /// Where a world point appears for a camera at position and rotation (no roll), as viewport
    /// fractions, by the composer's own measure (exact along the picture's centre lines).
    static Vector2 ViewportOf(Vector3 point, Vector3 position, Quaternion rotation, float verticalFov,
                              float aspect, Vector3 worldUp);

private:
    Vector3 LookAtPoint(const RigCamera& camera) const;
};

/// LookAtAim: the plain aim stage: the camera looks straight at its look-at target, with the
/// world's up, at once. Game code adds it at run time where a camera has no composer.
class LookAtAim : public Clonable<LookAtAim, RigStage> {
public:
    RigStageKind stageKind() const override { return RigStageKind::Aim; }
    void MutateCameraState(const RigStageContext& context, CameraState& state) override;
};

}  // namespace Engine
