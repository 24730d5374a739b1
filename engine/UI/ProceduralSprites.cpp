/*
 * Turns shapes described as signed distances into white textures whose alpha is the edge coverage,
 * and wraps each texture in a Sprite. RoundedRect, Circle, Ring and MakeIcon build a distance
 * closure and pass it to Rasterise, which hands it on to a texture that paints later; White fills
 * its texture directly. Because the closures outlive the call that made them, they capture by
 * value. Distances must stay in pixels, since the anti-aliased edge is one pixel wide.
 */
#include "engine/UI/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Rendering/Texture2D.h"

namespace Engine::UI {

namespace {

// Signed distance in pixels (negative inside) of a shape at a pixel centre.
using Distance = std::function<float(float x, float y)>;

/// Painted when first drawn or read: a headless run shows none of these.
std::shared_ptr<Texture2D> Rasterise(int w, int h, Distance sd, const std::string& name) {
    w = std::max(1, w);
    h = std::max(1, h);
    auto tex = Texture2D::Painted(w, h, [w, h, sd = std::move(sd)](std::span<Color32> pixels) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float d = sd(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Half a pixel inside (d = -0.5) is opaque, on the edge (d = 0) coverage is 0.5
                // and alpha 128, half a pixel outside is transparent.
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                // The colour stays white even at alpha 0, so filtering between texels brings no
                // dark fringe to the edge.
                pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    Color32{255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255.0f))};
            }
        }
    });
    tex->name = name;
    tex->wrapMode = TextureWrapMode::Clamp;
    tex->mipmaps = false;
    return tex;
}

// Measures to the box shrunk by r, then takes r off, which rounds the corners; r must not exceed
// hx or hy. With centre (10, 5), half size (10, 5) and r 4, the point (20, 5) gives qx 4, qy -1
// and 4 + 0 - 4 = 0, on the edge.
float RoundedBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::fabs(px - cx) - (hx - r);
    const float qy = std::fabs(py - cy) - (hy - r);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Segment(float px, float py, float ax, float ay, float bx, float by, float halfWidth) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
    // Clamping to the ends gives strokes round caps.
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = px - (ax + dx * t), ey = py - (ay + dy * t);
    return std::sqrt(ex * ex + ey * ey) - halfWidth;
}

// Distance to a closed polygon (negative inside, even-odd rule).
float Polygon(float px, float py, const std::vector<Vector2>& pts) {
    float best = 1.0e9f;
    bool inside = false;
    // j trails i and starts at the last point, so the first pass covers the closing edge.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[j], b = pts[i];
        best = std::min(best, Segment(px, py, a.x, a.y, b.x, b.y, 0.0f));
        // Counts edges crossed by a ray towards larger x. Comparing both ends the same way skips
        // horizontal edges, so the division never sees zero, and counts a vertex between two
        // rising edges once.
        if (((a.y > py) != (b.y > py)) && (px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x))
            inside = !inside;
    }
    return inside ? -best : best;
}

}  // namespace

std::shared_ptr<Sprite> ProceduralSprites::RoundedRect(int width, int height, float radius) {
    const float w = static_cast<float>(std::max(1, width));
    const float h = static_cast<float>(std::max(1, height));
    // A radius beyond half the shorter side is cut: 40 x 20 with radius 15 gets 10.
    const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    auto tex = Rasterise(
        width, height,
        [=](float x, float y) { return RoundedBox(x, y, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, r); },
        "RoundedRect");
    // Rounded up so the border holds the whole curve: radius 7.5 gives 8.
    const float b = std::ceil(r);
    auto sprite = Sprite::Create(tex, 100.0f, Vector4(b, b, b, b));
    sprite->name = "RoundedRect";
    return sprite;
}

std::shared_ptr<Sprite> ProceduralSprites::Circle(int diameter) {
    const float d = static_cast<float>(std::max(1, diameter));
    auto tex = Rasterise(
        diameter, diameter,
        [=](float x, float y) {
            const float dx = x - d * 0.5f, dy = y - d * 0.5f;
            return std::sqrt(dx * dx + dy * dy) - d * 0.5f;
        },
        "Circle");
    // Rounded down so opposite borders never exceed the diameter: 9 gives 4 + 4 with one pixel
    // between.
    const float b = std::floor(d * 0.5f);
    auto sprite = Sprite::Create(tex, 100.0f, Vector4(b, b, b, b));
    sprite->name = "Circle";
    return sprite;
}

std::shared_ptr<Sprite> ProceduralSprites::Ring(int diameter, float thickness) {
    const float d = static_cast<float>(std::max(1, diameter));
    const float t = std::clamp(thickness, 0.5f, d * 0.5f);
    auto tex = Rasterise(
        diameter, diameter,
        [=](float x, float y) {
            const float dx = x - d * 0.5f, dy = y - d * 0.5f;
            // Distance to the circle midway through the stroke, less half the thickness: diameter
            // 20 and thickness 4 put that circle at radius 8 and the edges at 6 and 10.
            return std::fabs(std::sqrt(dx * dx + dy * dy) - (d * 0.5f - t * 0.5f)) - t * 0.5f;
        },
        "Ring");
    auto sprite = Sprite::Create(tex);
    sprite->name = "Ring";
    return sprite;
}

// Each case sets a name and a distance; a new icon without a case would leave sd empty, and
// calling an empty std::function throws when the texture is painted.
std::shared_ptr<Sprite> ProceduralSprites::MakeIcon(Icon icon, int size) {
    const float s = static_cast<float>(std::max(4, size));
    const float lw = s * 0.07f;  // half stroke width
    auto P = [s](float x, float y) { return Vector2(x * s, y * s); };
    Distance sd;
    std::string name;
    switch (icon) {
        case Icon::Check:
            name = "Check";
            sd = [=](float x, float y) {
                // The smaller of two distances is the union of the shapes, so the strokes join
                // without a seam.
                return std::min(Segment(x, y, s * 0.2f, s * 0.5f, s * 0.42f, s * 0.28f, lw),
                                Segment(x, y, s * 0.42f, s * 0.28f, s * 0.8f, s * 0.72f, lw));
            };
            break;
        case Icon::Cross:
            name = "Cross";
            sd = [=](float x, float y) {
                return std::min(Segment(x, y, s * 0.25f, s * 0.25f, s * 0.75f, s * 0.75f, lw),
                                Segment(x, y, s * 0.25f, s * 0.75f, s * 0.75f, s * 0.25f, lw));
            };
            break;
        case Icon::Plus:
            name = "Plus";
            sd = [=](float x, float y) {
                return std::min(Segment(x, y, s * 0.2f, s * 0.5f, s * 0.8f, s * 0.5f, lw),
                                Segment(x, y, s * 0.5f, s * 0.2f, s * 0.5f, s * 0.8f, lw));
            };
            break;
        case Icon::Minus:
            name = "Minus";
            sd = [=](float x, float y) { return Segment(x, y, s * 0.2f, s * 0.5f, s * 0.8f, s * 0.5f, lw); };
            break;
        case Icon::ArrowLeft:
        case Icon::ArrowRight:
        case Icon::ArrowUp:
        case Icon::ArrowDown: {
            name = icon == Icon::ArrowLeft    ? "ArrowLeft"
                   : icon == Icon::ArrowRight ? "ArrowRight"
                   : icon == Icon::ArrowUp    ? "ArrowUp"
                                              : "ArrowDown";
            const float angle = icon == Icon::ArrowRight  ? 0.0f
                                : icon == Icon::ArrowUp   ? Mathf::PI / 2
                                : icon == Icon::ArrowLeft ? Mathf::PI
                                                          : -Mathf::PI / 2;
            const float c = std::cos(angle), sn = std::sin(angle);
            // Turning the sample point back by the angle turns the shape forward by it: for
            // ArrowUp (c = 0, sn = 1) the point (0.5 s, 0.68 s) maps to (0.68 s, 0.5 s), the
            // chevron's tip.
            sd = [=](float x, float y) {
                // Right-pointing chevron rotated about the centre.
                const float rx = (x - s * 0.5f) * c + (y - s * 0.5f) * sn + s * 0.5f;
                const float ry = -(x - s * 0.5f) * sn + (y - s * 0.5f) * c + s * 0.5f;
                return std::min(Segment(rx, ry, s * 0.35f, s * 0.2f, s * 0.68f, s * 0.5f, lw),
                                Segment(rx, ry, s * 0.68f, s * 0.5f, s * 0.35f, s * 0.8f, lw));
            };
            break;
        }
        case Icon::Star: {
            name = "Star";
            std::vector<Vector2> pts;
            for (int i = 0; i < 10; ++i) {
                const float r = (i % 2 == 0) ? 0.45f : 0.19f;
                // Steps of 36 degrees from straight up alternate between tips and notches, so i =
                // 0 is the top tip at (0.5, 0.93).
                const float a = Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
                pts.push_back(P(0.5f + r * std::cos(a), 0.48f + r * std::sin(a)));
            }
            sd = [pts](float x, float y) { return Polygon(x, y, pts); };
            break;
        }
        case Icon::Play: {
            name = "Play";
            std::vector<Vector2> pts = {P(0.3f, 0.2f), P(0.3f, 0.8f), P(0.8f, 0.5f)};
            sd = [pts](float x, float y) { return Polygon(x, y, pts); };
            break;
        }
        case Icon::Pause:
            name = "Pause";
            sd = [=](float x, float y) {
                return std::min(RoundedBox(x, y, s * 0.35f, s * 0.5f, s * 0.08f, s * 0.3f, 0.0f),
                                RoundedBox(x, y, s * 0.65f, s * 0.5f, s * 0.08f, s * 0.3f, 0.0f));
            };
            break;
    }
    auto tex = Rasterise(size, size, std::move(sd), name);
    auto sprite = Sprite::Create(tex);
    sprite->name = name;
    return sprite;
}

std::shared_ptr<Sprite> ProceduralSprites::White() {
    auto tex = std::make_shared<Texture2D>(1, 1, Color::white());
    tex->name = "White";
    tex->mipmaps = false;
    auto sprite = Sprite::Create(tex);
    sprite->name = "White";
    return sprite;
}

}  // namespace Engine::UI
