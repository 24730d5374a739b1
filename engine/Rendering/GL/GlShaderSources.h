#pragma once
// GLSL 3.30 sources of the built-in programs.

namespace Engine {

struct GlShaderSources {
    /// Meshes, lit or unlit, instanced: per-instance model matrix, colour and emission. The
    /// fragment source is built in variants: LIT, SHADOWS (with LIT) and SPECULAR (with LIT)
    /// defined after its first line switch those parts on.
    static const char* const MeshVertex;
    static const char* const MeshFragment;
    /// The low-end variant of the mesh program: lit per vertex, no specular, no shadows.
    static const char* const MeshVertexLitVertex;
    static const char* const MeshVertexLitFragment;
    /// Depth only, for the shadow map.
    static const char* const DepthVertex;
    static const char* const DepthFragment;
    /// Full-screen sky gradient drawn at the far plane.
    static const char* const SkyVertex;
    static const char* const SkyFragment;
    /// Instanced billboards.
    static const char* const ParticleVertex;
    static const char* const ParticleFragment;
    /// Trails and lines.
    static const char* const RibbonVertex;
    static const char* const RibbonFragment;
    /// Instanced grass blades: the blade mesh per vertex, each blade's position, width and height
    /// and colour blend per instance (24-byte records), swaying in the wind and bending away
    /// from the plane. SHADOWS defined after the fragment source's first line samples the sun's
    /// shadow map.
    static const char* const GrassVertex;
    static const char* const GrassFragment;
    /// The 2D overlay, clipped per vertex.
    static const char* const OverlayVertex;
    static const char* const OverlayFragment;
    /// The 3D picture drawn over the whole viewport (with SkyVertex's one triangle).
    static const char* const UpscaleFragment;
};

}  // namespace Engine
