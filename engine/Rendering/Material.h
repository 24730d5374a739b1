#pragma once
// How a surface is drawn: main colour and texture, emission, smoothness, lit or unlit shading and
// the rendering mode (opaque or transparent, which also sets blending, depth writes and the render
// queue). Properties can be set by their shader names ("_Color", "_EmissionColor", "_MainTex"
// scale and offset, "_Glossiness") and keywords switched at run time; "_EMISSION" turns emission
// on. Materials are shared by renderers through std::shared_ptr; Clone() makes a renderer's own copy.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector4.h"
#include "engine/Rendering/Texture2D.h"

namespace Engine {

class GraphicsBuffer;

enum class ShadingModel { Lit, Unlit };
/// Opaque: no blending, depth writes, queue 2000. Transparent: alpha blending, no depth writes,
/// queue 3000, drawn back to front. Additive: like Transparent with colours added (glows, sparks).
enum class RenderingMode { Opaque, Transparent, Additive };
enum class CullMode { Back, Front, Off };

struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    /// Queues from here on are drawn after the sky, back to front.
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

class Material {
public:
    explicit Material(std::string name = "Material", Color color = Color::white(),
                      ShadingModel shading = ShadingModel::Lit);
    static std::shared_ptr<Material> Create(Color color, ShadingModel shading = ShadingModel::Lit,
                                            std::string name = "Material");

    /// A copy with its own identity: changes to it touch no other renderer.
    std::shared_ptr<Material> Clone() const;

    std::string name;
    /// Main colour ("_Color"); multiplies the texture and the mesh's vertex colours. Its alpha
    /// is the opacity in the transparent modes.
    Color color = Color::white();
    /// Glow added after lighting while "_EMISSION" is enabled ("_EmissionColor").
    Color emissionColor = Color::black();
    /// Null samples white.
    std::shared_ptr<Texture2D> mainTexture;
    Vector2 mainTextureScale = Vector2::one();
    Vector2 mainTextureOffset = Vector2::zero();
    ShadingModel shading = ShadingModel::Lit;
    /// 0 matte to 1 glossy: strength and tightness of the sun's highlight ("_Glossiness").
    float smoothness = 0.1f;
    CullMode cullMode = CullMode::Back;
    /// Off for things that must stay clear of fog (a sky dome, screen effects).
    bool receiveFog = true;
    /// Many renderers of the same mesh and material go out in one draw call.
    bool enableInstancing = true;
    /// The built-in program a procedural draw uses: "Grass" (blades read from the buffer
    /// "positionBuffer"); meshes and renderers ignore it.
    std::string shader;

    /// Sets blending, depth writes and the render queue of the mode (the opaque/transparent swap).
    void SetRenderingMode(RenderingMode mode);
    RenderingMode renderingMode() const { return _mode; }
    bool isTransparent() const { return _mode != RenderingMode::Opaque; }
    bool zWrite() const { return _zWrite; }
    /// The queue orders drawing: lower first; >= RenderQueue::Transparent sorted back to front.
    int renderQueue = RenderQueue::Geometry;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& shaderKeywords() const { return _keywords; }
    /// Emission colour when "_EMISSION" is enabled, else black.
    Color effectiveEmission() const;

    /// Named properties: the built-in names map to the fields above; any other name is kept
    /// (and read back) without effect on drawing.
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;
    /// A buffer bound by name (a procedural draw's instance records); null when none.
    void SetBuffer(std::string_view property, std::shared_ptr<const GraphicsBuffer> buffer);
    const GraphicsBuffer* GetBuffer(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    /// Unique per material for the process run; batches group by it.
    uint32_t id() const { return _id; }

private:
    RenderingMode _mode = RenderingMode::Opaque;
    bool _zWrite = true;
    std::set<std::string, std::less<>> _keywords;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Vector4, std::less<>> _vectors;
    std::map<std::string, std::shared_ptr<const GraphicsBuffer>, std::less<>> _buffers;
    uint32_t _id;
};

/// Per-renderer overrides that keep the shared material (and so the batch): colour and emission
/// go out as instance data.
struct MaterialPropertyBlock {
    bool hasColor = false;
    Color color = Color::white();
    bool hasEmission = false;
    Color emission = Color::black();
    /// "_Alpha": multiplies the drawn opacity (decal shadows fade through it).
    bool hasAlpha = false;
    float alpha = 1.0f;

    void SetColor(std::string_view property, Color value);
    /// "_Alpha" only; other names are ignored.
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const { return property == "_Alpha" ? alpha : 0.0f; }
    void Clear() { *this = MaterialPropertyBlock(); }
    bool isEmpty() const { return !hasColor && !hasEmission && !hasAlpha; }
};

}  // namespace Engine
