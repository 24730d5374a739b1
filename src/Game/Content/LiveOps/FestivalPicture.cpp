/*
 * Computes every pixel of the picture on its own, from sky to lanterns, by blending one shape
 * after another over the colour so far. Shapes are signed distances in pixels, which Cover turns
 * into blend weights with soft edges. Register hands Paint to the texture as its painter, and y
 * grows upwards throughout.
 */
#include "Game/Content/LiveOps/FestivalPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/Math/Color.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/SpriteLibrary.h"

namespace Game::Content::LiveOps {

namespace {

using Engine::Color;

struct Lantern {
    float x, y, rx, ry;
    Color body;
};

// Hung along the string's sag, the middle one largest and lowest.
constexpr float StringY = 168.0f, StringSag = 26.0f;

// A parabola over the picture's width: 168 at both edges and 142 in the middle, at x = 192.
float StringAt(float x) {
    const float t = x / static_cast<float>(FestivalPicture::Width) * 2.0f - 1.0f;
    return StringY - StringSag * (1.0f - t * t);
}

/// Coverage of a shape from its signed distance (negative inside), smoothed over a pixel.
float Cover(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// An approximate distance: exact on the outline and along the shorter axis, too small along the
// longer one. With radii 34 and 40, a point 80 above the centre gives 34 where the true distance
// is 40.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float nx = (x - cx) / rx, ny = (y - cy) / ry;
    return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
}

// Outside a corner both excesses count, so 3 and 4 give 5; inside, the nearer side gives a
// negative distance.
float Box(float x, float y, float cx, float cy, float hx, float hy) {
    const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    return std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
           std::min(std::max(qx, qy), 0.0f);
}

Color PaintLantern(const Lantern& l, float x, float y, Color under) {
    const Color gold(1.0f, 0.78f, 0.25f, 1.0f), dark(0.35f, 0.12f, 0.08f, 1.0f);
    // The warm halo first, then the cord, the caps, the paper body with its ribs, the tassel.
    const float d = Ellipse(x, y, l.x, l.y, l.rx, l.ry);
    // Full strength, 0.55, anywhere inside the body, falling to about 0.2 at 14 pixels from it.
    Color c = Color::Lerp(under, Color(1.0f, 0.7f, 0.3f, 1.0f), 0.55f * std::exp(-std::max(d, 0.0f) / 14.0f));
    const float top = l.y + l.ry, bottom = l.y - l.ry;
    // The cord is two pixels wide and is cut off at the lantern's top and at the string.
    c = Color::Lerp(c, dark, Cover(std::fabs(x - l.x) - 1.0f) * (y > top && y < StringAt(l.x) ? 1.0f : 0.0f));
    c = Color::Lerp(c, gold, Cover(Box(x, y, l.x, top, l.rx * 0.45f, 4.0f)));
    c = Color::Lerp(c, gold, Cover(Box(x, y, l.x, bottom, l.rx * 0.45f, 4.0f)));
    // Brighter towards the middle, as if lit from inside; darker ribs across the paper.
    const float glow = std::clamp(
        1.0f - std::sqrt(std::pow((x - l.x) / l.rx, 2.0f) + std::pow((y - l.y) / l.ry, 2.0f)), 0.0f, 1.0f);
    Color paper = Color::Lerp(l.body, Color(1.0f, 0.92f, 0.6f, 1.0f), glow * glow * 0.8f);
    // Distance to the nearest rib; ribs lie at a quarter and three quarters of the vertical radius
    // on either side of the centre, so at 10 and 30 for a radius of 40.
    const float rib = std::fabs(std::fmod(std::fabs(y - l.y) + l.ry, l.ry * 0.5f) - l.ry * 0.25f);
    paper = Color::Lerp(paper, dark, 0.35f * Cover(rib - 1.0f));
    c = Color::Lerp(c, paper, Cover(d));
    const float tassel = Box(x, y, l.x, bottom - 16.0f, 2.5f, 12.0f);
    return Color::Lerp(c, Color(0.85f, 0.15f, 0.12f, 1.0f), Cover(tassel));
}

}  // namespace

void FestivalPicture::Paint(std::span<Engine::Color32> pixels) {
    // A span that is too short is left untouched, since the loops below write all Width x Height
    // pixels.
    if (pixels.size() < static_cast<size_t>(Width * Height)) return;
    const Lantern lanterns[] = {{78.0f, 0.0f, 34.0f, 40.0f, Color(0.93f, 0.3f, 0.2f, 1.0f)},
                                {192.0f, 0.0f, 44.0f, 52.0f, Color(0.98f, 0.5f, 0.15f, 1.0f)},
                                {306.0f, 0.0f, 34.0f, 40.0f, Color(0.9f, 0.25f, 0.45f, 1.0f)}};
    Lantern hung[3];
    for (int i = 0; i < 3; ++i) {
        hung[i] = lanterns[i];
        // The table's zero heights are replaced here: each top hangs 22 below the string, so the
        // middle lantern's centre is at 142 - 22 - 52 = 68.
        hung[i].y = StringAt(hung[i].x) - 22.0f - hung[i].ry;
    }
    const Color skyTop(0.22f, 0.16f, 0.42f, 1.0f), skyLow(0.98f, 0.6f, 0.45f, 1.0f);
    const Color hills(0.28f, 0.2f, 0.35f, 1.0f);
    for (int py = 0; py < Height; ++py)
        for (int px = 0; px < Width; ++px) {
            const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
            Color c = Color::Lerp(skyLow, skyTop, y / static_cast<float>(Height));
            // A few stars high up, placed by a cheap hash so the picture is the same every run.
            const unsigned h =
                (static_cast<unsigned>(px) * 73856093u) ^ (static_cast<unsigned>(py) * 19349663u);
            // Drawn before the hills, string and lanterns, so those cover any star behind them.
            if (y > 120.0f && h % 997u == 0u) c = Color::Lerp(c, Color::white(), 0.8f);
            // Rolling hills along the bottom.
            const float ridge = 30.0f + 10.0f * std::sin(x * 0.021f) + 6.0f * std::sin(x * 0.057f + 1.3f);
            c = Color::Lerp(c, hills, Cover(y - ridge));
            c = Color::Lerp(c, Color(0.2f, 0.12f, 0.18f, 1.0f), Cover(std::fabs(y - StringAt(x)) - 1.2f));
            for (const Lantern& l : hung) c = PaintLantern(l, x, y, c);
            pixels[static_cast<size_t>(py * Width + px)] = Engine::Color32::From(c);
        }
}

void FestivalPicture::Register() {
    if (Engine::UI::SpriteLibrary::Has(SpriteName)) return;
    auto texture = Engine::Texture2D::Painted(Width, Height, &FestivalPicture::Paint);
    texture->name = SpriteName;
    texture->wrapMode = Engine::TextureWrapMode::Clamp;
    texture->mipmaps = false;
    Engine::UI::SpriteLibrary::Register(SpriteName, Engine::UI::Sprite::Create(texture, 100.0f));
}

}  // namespace Game::Content::LiveOps
