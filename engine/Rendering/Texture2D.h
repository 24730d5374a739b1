#pragma once
// An RGBA8 image on the CPU with sampling settings; the drawing backend uploads it on first use
// and again after Apply(). Rows run bottom to top (row 0 is v = 0), like texture coordinates.
// Textures are shared through std::shared_ptr. A painted texture knows its size and how to paint
// itself, and paints its pixels only when something first reads or writes them (an upload, a
// pixel read), so pictures a headless run never shows cost nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Core/FillOnce.h"
#include "engine/Math/Color.h"
#include "engine/Rendering/GpuResource.h"

namespace Engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    static Color32 From(Color c);
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    bool operator==(const Color32&) const = default;
};

class Texture2D {
public:
    /// Fills the width x height pixels handed to it (rows bottom to top; they start transparent).
    using Painter = std::function<void(std::span<Color32> pixels)>;

    /// width x height pixels of fill (both clamped to at least 1).
    Texture2D(int width, int height, Color fill = Color::white());
    /// A texture that paints itself with painter on first use (a null painter leaves it clear).
    static std::shared_ptr<Texture2D> Painted(int width, int height, Painter painter);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    /// Decodes a PNG, JPEG, TGA or BMP file; logs the path and returns null when it cannot.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    /// Decodes an image held in memory; null (with a log line naming label) when it cannot.
    static std::shared_ptr<Texture2D> LoadFromMemory(std::span<const uint8_t> bytes,
                                                     const std::string& label);
    /// White pixels with the given coverage as alpha: the form glyph atlases are uploaded in.
    static std::shared_ptr<Texture2D> FromAlpha(int width, int height, std::span<const uint8_t> alpha);
    /// One shared opaque white pixel, what an untextured material samples.
    static const std::shared_ptr<Texture2D>& whiteTexture();

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    /// Mip levels are generated on upload (needed by Trilinear).
    bool mipmaps = true;

    int width() const { return _width; }
    int height() const { return _height; }

    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    /// Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, Color c);
    void SetPixel32(int x, int y, Color32 c);
    /// Replaces every pixel; a span of the wrong size is refused with a log line.
    bool SetPixels32(std::span<const Color32> pixels);
    /// Bilinear sample at uv in [0, 1] (wrapping or clamping by wrapMode); for tests and CPU effects.
    Color GetPixelBilinear(float u, float v) const;
    /// Marks the pixels changed so the backend uploads them again.
    void Apply() { ++_version; }

    const std::vector<Color32>& pixels() const {
        EnsurePixels();
        return _pixels;
    }
    /// False while a painted texture has not painted yet.
    bool hasPixels() const { return !_paint.pending(); }
    uint64_t version() const { return _version; }
    uint32_t id() const { return _id; }

    GpuResource* gpuResource() const { return _gpu.get(); }
    void SetGpuResource(std::unique_ptr<GpuResource> resource) const;

private:
    struct Deferred {};
    Texture2D(Deferred, int width, int height, Painter painter);
    /// Paints a painted texture's pixels once, whichever thread asks first.
    void EnsurePixels() const {
        _paint.Run([this] { Paint(); });
    }
    void Paint() const;

    int _width;
    int _height;
    mutable std::vector<Color32> _pixels;
    mutable Painter _painter;
    FillOnce _paint;
    uint64_t _version = 1;
    uint32_t _id;
    mutable std::unique_ptr<GpuResource> _gpu;
};

}  // namespace Engine
