#pragma once
// RenderPipelineSettings: a named set of the quality settings that cost the most to draw (the 3D
// picture's multisampling and internal size, the sun's shadow map), selected as a whole. A level
// selects the low-end set on weak devices and the default set again when it goes.

#include <string>

namespace Engine {

struct RenderPipelineSettings {
    std::string name = "Default";
    int antiAliasing = 4;
    /// Share of the screen's size the 3D picture is drawn at (scaled up to it).
    float renderScale = 1.0f;
    bool shadows = true;
    float shadowDistance = 120.0f;
    int shadowResolution = 2048;
    /// Meshes lit per vertex, without specular highlights.
    bool vertexLighting = false;
    /// Meshes fewer pixels tall than this in the 3D picture are left out.
    float smallObjectPixels = 1.0f;
    /// Share of their height in the drawn picture stand-ins are picked by (see
    /// QualitySettings::lodScale).
    float lodScale = 1.0f;
    /// Metres around the camera that scattered grass is drawn to (0: all of it).
    float grassDrawDistance = 0.0f;

    static RenderPipelineSettings Default();
    /// No multisampling, a smaller picture, a small shadow map without real-time sun shadows,
    /// lighting per vertex, coarser stand-ins sooner and grass near the camera only.
    static RenderPipelineSettings LowEnd();

    /// Writes the set into the quality settings.
    static void Select(const RenderPipelineSettings& settings);
    /// The set selected last (Default before any).
    static const RenderPipelineSettings& current();
};

}  // namespace Engine
