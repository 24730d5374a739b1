/*
 * Restores the static environment and quality fields and computes ambient light for a surface
 * normal. The values in both Reset functions repeat the header's initialisers, so a default has to
 * be changed in both places.
 */
#include "engine/Rendering/RenderSettings.h"

namespace Engine {

void RenderSettings::Reset() {
    ambientMode = AmbientMode::Trilight;
    ambientLight = Color(0.62f, 0.72f, 0.86f);
    ambientEquatorColor = Color(0.55f, 0.58f, 0.6f);
    ambientGroundColor = Color(0.38f, 0.36f, 0.33f);
    ambientIntensity = 1.0f;
    fog = true;
    fogColor = Color(0.72f, 0.84f, 0.95f);
    fogStartDistance = 150.0f;
    fogEndDistance = 900.0f;
    skyTopColor = Color(0.24f, 0.52f, 0.92f);
    skyHorizonColor = Color(0.72f, 0.86f, 0.98f);
    skyBottomColor = Color(0.62f, 0.7f, 0.78f);
    skyExponent = 1.6f;
    skySunDisc = true;
    sun = SunLight();
}

Color RenderSettings::AmbientAt(Vector3 normal) {
    Color c;
    if (ambientMode == AmbientMode::Flat) {
        c = ambientLight;
    } else {
        // With y at 0.5 the result is halfway from equator to sky; at -0.25 it is a quarter of the
        // way to the ground colour. The clamp matters because the blends below are unclamped.
        float y = Mathf::Clamp(normal.normalized().y, -1.0f, 1.0f);
        c = y >= 0.0f ? Color::LerpUnclamped(ambientEquatorColor, ambientLight, y)
                      : Color::LerpUnclamped(ambientEquatorColor, ambientGroundColor, -y);
    }
    c = c * ambientIntensity;
    c.a = 1.0f;
    return c;
}

void QualitySettings::Reset() {
    shadows = true;
    shadowDistance = 120.0f;
    shadowResolution = 2048;
    antiAliasing = 4;
    renderScale = 1.0f;
    smallObjectPixels = 1.0f;
    lodScale = 1.0f;
    vertexLighting = false;
    grassDrawDistance = 0.0f;
    vSyncCount = 1;
}

}  // namespace Engine
