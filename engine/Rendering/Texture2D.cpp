/*
 * Keeps an image in memory as 8-bit RGBA pixels with row 0 at the bottom, filled with one colour,
 * decoded from image bytes, made from alpha values or painted later. A deferred texture holds only
 * its painter until Paint allocates the pixels and runs it, which is why the pixel accessors call
 * EnsurePixels before touching _pixels.
 */
#include "engine/Rendering/Texture2D.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>

#include "engine/Core/Debug.h"

namespace Engine {

namespace {

uint32_t NextTextureId() {
    static uint32_t next = 1;
    return next++;
}

// Clamps before scaling so that the cast cannot wrap: 0.2 gives 51, and 1.5 gives 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

Color32 Color32::From(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Texture2D::Texture2D(int width, int height, Color fill)
    : _width(Mathf::Max(width, 1)), _height(Mathf::Max(height, 1)), _id(NextTextureId()) {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color32::From(fill));
}

// Leaves _pixels empty and keeps the painter; sizes below 1 become 1, as in the filling
// constructor.
Texture2D::Texture2D(Deferred, int width, int height, Painter painter)
    : _width(Mathf::Max(width, 1)),
      _height(Mathf::Max(height, 1)),
      _painter(std::move(painter)),
      _id(NextTextureId()) {
    _paint.Reset(true, [] {});
}

std::shared_ptr<Texture2D> Texture2D::Painted(int width, int height, Painter painter) {
    return std::shared_ptr<Texture2D>(new Texture2D(Deferred{}, width, height, std::move(painter)));
}

// The painter starts from transparent black and is released afterwards with whatever it captured.
// A second run would therefore clear the image with nothing left to redraw it.
void Texture2D::Paint() const {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color32{0, 0, 0, 0});
    if (_painter) _painter(std::span<Color32>(_pixels));
    _painter = nullptr;
}

Texture2D::~Texture2D() = default;

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Texture: cannot open image file " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = LoadFromMemory(bytes, path);
    if (texture) texture->name = path;
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromMemory(std::span<const uint8_t> bytes,
                                                     const std::string& label) {
    int w = 0, h = 0, channels = 0;
    // The decoder takes its length as an int, so larger inputs are turned away before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Debug::LogError("Texture: no image data in " + label);
        return nullptr;
    }
    // Image files store the top row first; the texture's row 0 is the bottom one.
    stbi_set_flip_vertically_on_load(1);
    // The final 4 asks for RGBA whatever the file holds, so pixel 5 is always bytes 20 to 23 of
    // data.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    // The flip setting is global to the decoder, so it is put back for other users of the library.
    stbi_set_flip_vertically_on_load(0);
    if (data == nullptr) {
        Debug::LogError("Texture: cannot decode " + label + " (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h);
    for (size_t i = 0; i < texture->_pixels.size(); ++i) {
        texture->_pixels[i] = {data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]};
    }
    stbi_image_free(data);
    return texture;
}

// White pixels carry the given alpha, so a tint colour shows unchanged. On a size mismatch the
// caller gets a fully transparent texture, not null.
std::shared_ptr<Texture2D> Texture2D::FromAlpha(int width, int height, std::span<const uint8_t> alpha) {
    auto texture = std::make_shared<Texture2D>(width, height, Color::clear());
    texture->mipmaps = false;
    texture->wrapMode = TextureWrapMode::Clamp;
    if (alpha.size() != texture->_pixels.size()) {
        Debug::LogError("Texture: alpha data does not match the texture size");
        return texture;
    }
    for (size_t i = 0; i < alpha.size(); ++i) texture->_pixels[i] = {255, 255, 255, alpha[i]};
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1, Color::white());
        t->name = "White";
        t->mipmaps = false;
        return t;
    }();
    return white;
}

// Reads outside the image return the nearest edge pixel, whereas writes outside are ignored.
Color32 Texture2D::GetPixel32(int x, int y) const {
    EnsurePixels();
    x = Mathf::Clamp(x, 0, _width - 1);
    y = Mathf::Clamp(y, 0, _height - 1);
    return _pixels[static_cast<size_t>(y * _width + x)];
}

void Texture2D::SetPixel(int x, int y, Color c) {
    SetPixel32(x, y, Color32::From(c));
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    // Checked first, so a write that misses does not cause a deferred image to be painted.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    EnsurePixels();
    _pixels[static_cast<size_t>(y * _width + x)] = c;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    EnsurePixels();
    if (pixels.size() != _pixels.size()) {
        Debug::LogError("Texture: pixel count does not match the texture size");
        return false;
    }
    _pixels.assign(pixels.begin(), pixels.end());
    return true;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // The % operator keeps the sign, so -1 in a width of 4 gives -1 and becomes 3, the last
    // column.
    auto wrap = [this](int i, int n) {
        if (wrapMode == TextureWrapMode::Clamp) return Mathf::Clamp(i, 0, n - 1);
        int m = i % n;
        return m < 0 ? m + n : m;
    };
    // Pixel centres lie at half steps: with width 4, u 0.5 gives fx 1.5, an even mix of columns 1
    // and 2.
    float fx = u * static_cast<float>(_width) - 0.5f;
    float fy = v * static_cast<float>(_height) - 0.5f;
    int x0 = Mathf::FloorToInt(fx), y0 = Mathf::FloorToInt(fy);
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto at = [&](int x, int y) { return GetPixel(wrap(x, _width), wrap(y, _height)); };
    Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

// Takes ownership, and the resource held before is released.
void Texture2D::SetGpuResource(std::unique_ptr<GpuResource> resource) const {
    _gpu = std::move(resource);
}

}  // namespace Engine
