/*
 * Applies a set of drawing options to the global quality settings. Select limits a copy of the
 * given set, writes it field by field into the static QualitySettings members and stores the copy,
 * which current() then returns by reference. Later writes straight to QualitySettings do not reach
 * that stored copy.
 */
#include "engine/Rendering/RenderPipelineSettings.h"

#include "engine/Core/Debug.h"
#include "engine/Math/Mathf.h"
#include "engine/Rendering/RenderSettings.h"

namespace Engine {

namespace {
RenderPipelineSettings& Current() {
    static RenderPipelineSettings settings;
    return settings;
}
}  // namespace

RenderPipelineSettings RenderPipelineSettings::Default() {
    return {};
}

RenderPipelineSettings RenderPipelineSettings::LowEnd() {
    RenderPipelineSettings s;
    s.name = "LowEnd";
    s.antiAliasing = 0;
    s.renderScale = 0.6f;
    s.shadows = false;
    s.shadowDistance = 60.0f;
    s.shadowResolution = 1024;
    s.vertexLighting = true;
    // The picture is soft: facets and specks of two pixels do not show in it.
    s.smallObjectPixels = 2.0f;
    // Blades farther off stand a pixel or two tall in the small picture, and cost as much.
    s.grassDrawDistance = 70.0f;
    return s;
}

void RenderPipelineSettings::Select(const RenderPipelineSettings& settings) {
    RenderPipelineSettings s = settings;
    s.renderScale = Mathf::Clamp(s.renderScale, 0.25f, 1.0f);
    s.antiAliasing = Mathf::Clamp(s.antiAliasing, 0, 8);
    QualitySettings::antiAliasing = s.antiAliasing;
    QualitySettings::renderScale = s.renderScale;
    QualitySettings::shadows = s.shadows;
    QualitySettings::shadowDistance = s.shadowDistance;
    QualitySettings::shadowResolution = s.shadowResolution;
    QualitySettings::vertexLighting = s.vertexLighting;
    // Limited only on the way into QualitySettings, as are the two values below; the stored set
    // keeps them as given.
    QualitySettings::smallObjectPixels = Mathf::Max(s.smallObjectPixels, 0.0f);
    // Zero or less counts as 1, not as the smallest scale: 0.5 stays 0.5, 2 becomes 1 and 0
    // becomes 1.
    QualitySettings::lodScale = s.lodScale > 0.0f ? Mathf::Min(s.lodScale, 1.0f) : 1.0f;
    QualitySettings::grassDrawDistance = Mathf::Max(s.grassDrawDistance, 0.0f);
    // Must compare before the stored set is overwritten below. Selecting the same name and scale
    // again logs nothing, even if other fields differ.
    if (Current().name != s.name || Current().renderScale != s.renderScale)
        Debug::Log("[Renderer] pipeline settings " + s.name + ": " + std::to_string(s.antiAliasing) +
                   "x multisampling, picture at " +
                   std::to_string(Mathf::RoundToInt(s.renderScale * 100.0f)) + "%, sun shadows " +
                   (s.shadows ? "on" : "off"));
    Current() = s;
}

const RenderPipelineSettings& RenderPipelineSettings::current() {
    return Current();
}

}  // namespace Engine
