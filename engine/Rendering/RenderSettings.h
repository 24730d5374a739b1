#pragma once
// The scene's environment, read by the renderer every frame and changed freely at run time
// (lighting areas, storms): ambient light, linear fog, the sky gradient behind everything and the
// sun used when the scene has no Light component. Reset() brings back the defaults (scene loads, tests).

#include "engine/Math/Color.h"
#include "engine/Math/Vector3.h"

namespace Engine {

enum class AmbientMode {
    /// One colour from every direction: ambientLight.
    Flat,
    /// Sky (ambientLight), equator and ground colours blended by the surface's facing.
    Trilight,
};

/// The sun as the renderer sees it.
struct SunLight {
    bool enabled = true;
    /// Direction the light travels, world space (towards the ground for a daytime sun).
    Vector3 direction = Vector3{0.35f, -0.8f, 0.5f}.normalized();
    Color color = Color(1.0f, 0.96f, 0.88f);
    float intensity = 1.0f;
    bool shadows = true;
    /// 0 no darkening to 1 full shadow.
    float shadowStrength = 0.6f;
};

class RenderSettings {
public:
    static inline AmbientMode ambientMode = AmbientMode::Trilight;
    /// The flat ambient colour, or the sky colour in Trilight mode.
    static inline Color ambientLight = Color(0.62f, 0.72f, 0.86f);
    static inline Color ambientEquatorColor = Color(0.55f, 0.58f, 0.6f);
    static inline Color ambientGroundColor = Color(0.38f, 0.36f, 0.33f);
    static inline float ambientIntensity = 1.0f;

    static inline bool fog = true;
    static inline Color fogColor = Color(0.72f, 0.84f, 0.95f);
    /// Metres from the camera where fog starts and where it becomes solid.
    static inline float fogStartDistance = 150.0f;
    static inline float fogEndDistance = 900.0f;

    /// Sky gradient: straight up, at the horizon and straight down.
    static inline Color skyTopColor = Color(0.24f, 0.52f, 0.92f);
    static inline Color skyHorizonColor = Color(0.72f, 0.86f, 0.98f);
    static inline Color skyBottomColor = Color(0.62f, 0.7f, 0.78f);
    /// Sharpness of the blend away from the horizon (1 linear, higher hugs the horizon).
    static inline float skyExponent = 1.6f;
    /// A soft sun disc in the sky along the sun's direction.
    static inline bool skySunDisc = true;

    /// The sun of scenes without a directional Light component.
    static inline SunLight sun;

    static void Reset();
    /// Ambient light arriving at a surface of the given world normal (what the shaders compute).
    static Color AmbientAt(Vector3 normal);
};

/// Device-level drawing options (the low-end setup lowers them).
class QualitySettings {
public:
    /// Master switch for the sun's shadow map.
    static inline bool shadows = true;
    /// Metres from the camera covered by the shadow map.
    static inline float shadowDistance = 120.0f;
    /// Shadow map edge in texels.
    static inline int shadowResolution = 2048;
    /// Multisamples of the 3D picture (0 or 1: none); the window itself is never multisampled.
    static inline int antiAliasing = 4;
    /// The 3D picture is drawn at this share of the screen's size (0.25 to 1) and scaled up to it;
    /// the 2D layer stays sharp at the full size.
    static inline float renderScale = 1.0f;
    /// Meshes that would stand fewer pixels tall than this in the 3D picture are not drawn (a far
    /// prop costs its whole mesh for a dot); 0 draws everything.
    static inline float smallObjectPixels = 1.0f;
    /// Coarser stand-ins are picked by meshes' height in pixels of the 3D picture drawn (see
    /// renderScale) times this share (under 1: sooner still).
    static inline float lodScale = 1.0f;
    /// Meshes are lit per vertex without specular highlights (the low-end shading: a software
    /// renderer then shades a pixel with one texture read).
    static inline bool vertexLighting = false;
    /// Metres (along the course, z) around the camera within which scattered grass is drawn; the
    /// blades shrink away over its last fifth. 0 draws all of it.
    static inline float grassDrawDistance = 0.0f;
    /// Vertical blanks the window waits per frame, 0 to 4 (0: present at once and let the runner
    /// pace); the window applies a change at its next frame.
    static inline int vSyncCount = 1;

    static void Reset();
};

}  // namespace Engine
