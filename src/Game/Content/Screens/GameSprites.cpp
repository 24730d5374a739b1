/*
 * Draws the game's icons and card pieces from code and registers them as named sprites. A shape is
 * a signed distance function, a shape with a colour is a layer, and a picture is a stack of layers
 * with an optional slicing border. Register collects the pictures, then PaintAll makes a texture
 * and a sprite for each; the pixels follow later, when a texture calls back into PaintPixels.
 * PaintPixels skips whole blocks by trusting the distances, so a new shape helper must never
 * return a value that changes faster than the point moves. Register does its work once and returns
 * early afterwards.
 */
#include "Game/Content/Screens/GameSprites.h"

#include "engine/Math/Vector4.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <span>

#include "Game/Content/ContentColor.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/SpriteLibrary.h"

namespace Game::Content::Screens {

namespace {

using Engine::Color;
using Engine::Vector2;

// A signed distance in pixels (negative inside) on a 128 x 128 canvas, y up.
using Shape = std::function<float(float, float)>;

// One shape in one colour. Its index in the vector is its depth: later layers are painted over
// earlier ones.
struct Layer {
    Shape shape;
    Color color;
};

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Gives -r at the centre, 0 on the rim and positive values outside. The lambda copies its
// arguments, so the shape can outlive this call, which lazy painting depends on.
Shape CircleAt(float cx, float cy, float r) {
    return [=](float x, float y) { return Length(x - cx, y - cy) - r; };
}

// A box with half sizes hx and hy, corners included: r rounds them inwards and does not enlarge
// the box. With half sizes of 62 and r 36 the straight core is 26, and a point 62 to the right of
// the centre gives 36 + 0 - 36 = 0, exactly on the edge.
Shape BoxAt(float cx, float cy, float hx, float hy, float r = 0.0f) {
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
        // The first term is the distance outside the core, which also rounds the corners. The
        // second is the depth inside it and is zero elsewhere. Subtracting r moves the edge out
        // from the core to the full size.
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    // t is how far along the segment the nearest point lies, clamped so that points past an end
    // measure to that end. A segment of zero length keeps t at 0 and acts as a point, avoiding a
    // division by zero.
    const float t = len2 > 0.0f ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(x - (ax + dx * t), y - (ay + dy * t));
}

Shape SegmentAt(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) { return SegmentDistance(x, y, ax, ay, bx, by) - halfWidth; };
}

// The polygon closes itself from the last point to the first, and either winding direction works.
// The size of the result is the distance to the nearest edge; its sign comes from counting
// crossings.
Shape PolygonAt(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](float x, float y) {
        float best = 1.0e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2 a = pts[j], b = pts[i];
            best = std::min(best, SegmentDistance(x, y, a.x, a.y, b.x, b.y));
            // Counts the edges crossed by a ray running to the right; an odd count means inside.
            // Comparing both ends with the same strict test counts a shared corner once, and it
            // skips horizontal edges, so b.y - a.y is never zero in the division.
            if (((a.y > y) != (b.y > y)) && (x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x))
                inside = !inside;
        }
        return inside ? -best : best;
    };
}

// Keeps what is in a and outside b. For a ring of radii 62 and 48, a point 55 from the centre
// gives max(-7, -7) = -7, inside; one at 40 gives max(-22, 8) = 8, in the hole. The result may
// fall short of the true distance but never changes faster than it, so block skipping still holds.
Shape Minus(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

constexpr auto Hex = &ContentColor::Rgb;

/// A picture to paint. border: the sliced edges (left, bottom, right, top in pixels) of a sprite
/// drawn stretched.
struct Picture {
    std::string name;
    std::vector<Layer> layers;
    Engine::Vector4 border;
};

/// Paints a picture's layers, bottom layer first, into its n x n pixels.
void PaintPixels(const std::vector<Layer>& layers, std::span<Engine::Color32> pixels) {
    // Shapes are not scaled to this size: their coordinates are pixels, so changing Size means
    // redrawing the pictures.
    const int n = GameSprites::Size;
    // Every shape is a distance (it never changes faster than the point moves), so a layer whose
    // distance at a block's centre exceeds the block's half diagonal either covers none of the
    // block or all of it: only the blocks along a shape's edge are sampled pixel by pixel, and an
    // opaque layer covering a whole block hides the layers under it. Painting every sprite at
    // start-up cost a quarter of a headless run before.
    enum Cover : char { None, Edge, Full };
    constexpr int Block = 8;
    // Half the block's diagonal is about 5.66, plus the 0.5 over which an edge is smoothed, so
    // reach is about 6.16. Beyond it no pixel of the block can have partial coverage.
    const float reach = 0.5f + static_cast<float>(Block) * 0.5f * std::sqrt(2.0f);
    // Shared by all blocks to save allocations; the centre test rewrites every entry before a
    // block's pixels read it.
    std::vector<Cover> cover(layers.size());
    for (int by = 0; by < n; by += Block)
        for (int bx = 0; bx < n; bx += Block) {
            const float cx = static_cast<float>(bx) + static_cast<float>(Block) * 0.5f,
                        cy = static_cast<float>(by) + static_cast<float>(Block) * 0.5f;
            size_t first = 0;
            for (size_t i = 0; i < layers.size(); ++i) {
                const float d = layers[i].shape(cx, cy);
                cover[i] = d >= reach ? None : d <= -reach ? Full : Edge;
                // Later layers overwrite first, so it ends at the topmost opaque layer that fills
                // the block. A translucent layer does not count, as the ones below still show
                // through.
                if (cover[i] == Full && layers[i].color.a >= 1.0f) first = i;
            }
            for (int py = by; py < std::min(by + Block, n); ++py)
                for (int px = bx; px < std::min(bx + Block, n); ++px) {
                    // Samples are taken at pixel centres. Row 0 is the bottom of the picture,
                    // because y points up.
                    const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
                    Color out = Color::clear();
                    for (size_t i = first; i < layers.size(); ++i) {
                        if (cover[i] == None) continue;
                        const Layer& layer = layers[i];
                        // Turns distance into a soft edge one pixel wide: -0.5 or less is full, 0
                        // is half and 0.5 or more is nothing.
                        const float coverage =
                            cover[i] == Full ? 1.0f : std::clamp(0.5f - layer.shape(x, y), 0.0f, 1.0f);
                        const float a = coverage * layer.color.a;
                        if (a <= 0.0f) continue;
                        const float outA = a + out.a * (1.0f - a);
                        auto mix = [&](float src, float dst) {
                            // Blends with plain, not premultiplied, alpha, hence the division by
                            // outA. A half covered white pixel on an opaque colour averages the
                            // two, while on an empty background it stays pure white with alpha
                            // 0.5.
                            return outA > 0.0f ? (src * a + dst * out.a * (1.0f - a)) / outA : 0.0f;
                        };
                        out = Color(mix(layer.color.r, out.r), mix(layer.color.g, out.g),
                                    mix(layer.color.b, out.b), outA);
                    }
                    auto byte = [](float v) {
                        // Clamping before the cast keeps a value slightly out of range from
                        // wrapping; 0.5 becomes 128.
                        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
                    };
                    pixels[static_cast<size_t>(py) * static_cast<size_t>(n) + static_cast<size_t>(px)] =
                        Engine::Color32{byte(out.r), byte(out.g), byte(out.b), byte(out.a)};
                }
        }
}

/// Makes and registers the pictures' sprites in the order given. A picture is painted when it is
/// first drawn or read: a headless run shows none of them.
void PaintAll(std::vector<Picture>& pictures) {
    const int n = GameSprites::Size;
    for (Picture& picture : pictures) {
        // The layers move into the callback, which then owns them, so painting can happen after
        // the pictures vector is gone. The name and border stay behind in the picture for the
        // lines below.
        auto tex = Engine::Texture2D::Painted(
            n, n, [layers = std::move(picture.layers)](std::span<Engine::Color32> pixels) {
                PaintPixels(layers, pixels);
            });
        tex->name = picture.name;
        tex->wrapMode = Engine::TextureWrapMode::Clamp;
        tex->mipmaps = false;
        // The name gains its "Game/" prefix here, so Register's paint calls use bare names. An
        // empty border leaves the sprite unsliced.
        Engine::UI::SpriteLibrary::Register("Game/" + picture.name,
                                            Engine::UI::Sprite::Create(tex, 100.0f, picture.border));
    }
}

const Color kGold = Hex(0xFFC83D), kGoldDark = Hex(0xC98A12), kGoldLight = Hex(0xFFE79A);
const Color kOutline = Hex(0x3A2A10);

// Three discs shrinking by 4 pixels a step, with a light bar on top. The gold face and the bar sit
// 2 pixels higher, which leaves the dark rim thicker at the bottom. Outline and rim widths are
// fixed, so they look heavier on small coins.
std::vector<Layer> Coin(float cx, float cy, float r) {
    return {{CircleAt(cx, cy, r), kOutline},
            {CircleAt(cx, cy, r - 4.0f), kGoldDark},
            {CircleAt(cx, cy + 2.0f, r - 8.0f), kGold},
            {BoxAt(cx, cy + 2.0f, r * 0.14f, r * 0.45f, 3.0f), kGoldLight}};
}

// Rounds the count down to a full pyramid: 5 draws two rows, which is three coins. Ten or more
// draws four rows.
std::vector<Layer> Pile(int coins) {
    std::vector<Layer> layers;
    // Coins stacked in rows from the bottom: 1, then 3, 6, 10 (a pyramid).
    int rows = coins >= 10 ? 4 : coins >= 6 ? 3 : coins >= 3 ? 2 : 1;
    // The radius that keeps the whole pyramid inside the picture with a small margin (a bigger one
    // cut the outer coins and the top coin flat), centred upright.
    const float steps = static_cast<float>(rows - 1);
    const float room = static_cast<float>(GameSprites::Size) - 8.0f;
    // Coins are 1.7 r apart across and 1.45 r apart upwards, so the pyramid is (2 + 1.7 steps) r
    // wide and (2 + 1.45 steps) r high. The tighter limit wins: four rows allow 120 / 7.1, about
    // 16.9, by width and 18.9 by height. A single coin would get 60, so it has its own radius.
    const float r = rows == 1 ? 44.0f : std::min(room / (2.0f + 1.7f * steps), room / (2.0f + 1.45f * steps));
    const float bottom = (static_cast<float>(GameSprites::Size) - (2.0f + 1.45f * steps) * r) * 0.5f;
    for (int row = 0; row < rows; ++row) {
        const int inRow = rows - row;
        for (int i = 0; i < inRow; ++i) {
            // Centres each row on x 64. Two coins of radius 32.4 land near 36.4 and 91.6, so the
            // left one starts at 4, the intended margin.
            const float cx =
                64.0f + (static_cast<float>(i) - static_cast<float>(inRow - 1) * 0.5f) * r * 1.7f;
            const float cy = bottom + r + static_cast<float>(row) * r * 1.45f;
            // Rows are added from the bottom up, so each higher row overlaps the one beneath it.
            for (const Layer& l : Coin(cx, cy, r)) layers.push_back(l);
        }
    }
    return layers;
}

// The point (cx, cy) is the middle of the arrow head's base. The arrow reaches s to each side,
// above and below, with a shaft 0.8 s wide. At (64, 60) with s 52 it spans x 12 to 116 and y 8 to
// 112.
std::vector<Layer> ArrowUp(float cx, float cy, float s, Color color) {
    return {{PolygonAt({{cx - s, cy},
                        {cx, cy + s},
                        {cx + s, cy},
                        {cx + s * 0.4f, cy},
                        {cx + s * 0.4f, cy - s},
                        {cx - s * 0.4f, cy - s},
                        {cx - s * 0.4f, cy}}),
             color}};
}

void Append(std::vector<Layer>& to, const std::vector<Layer>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

// The list is kept by hand beside Register: a new picture appears here only when its name is added
// too. The numbered families must keep the same counts as the loops there.
std::vector<std::string> GameSprites::Names() {
    std::vector<std::string> names = {"Coin",    "Gem",         "Skipit", "Ticket",     "Rocket",    "Wings",
                                      "Lock",    "Needle",      "Gauge",  "Plane",      "Video",     "Gear",
                                      "Home",    "Shop",        "Hangar", "Speaker",    "Vibration", "Globe",
                                      "AccelUp", "AccelSteady", "Piggy",  "IncomeOffer"};
    for (int i = 1; i <= 4; ++i) names.push_back("CoinPile_" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) names.push_back("Tier_" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) names.push_back("Income_" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) names.push_back("IncomeImproved_" + std::to_string(i));
    for (std::string& n : names) n = "Game/" + n;
    return names;
}

void GameSprites::Register() {
    // "Game/Coin" stands for the whole set. Anything else that registers this name first would
    // make Register skip all its pictures.
    if (Engine::UI::SpriteLibrary::Has("Game/Coin")) return;
    std::vector<Picture> pictures;
    // Only queues a picture; nothing reaches the sprite library before PaintAll. The layers are
    // taken by value, so a caller can pass a vector and go on using it, as the income pictures do.
    auto paint = [&pictures](std::string name, std::vector<Layer> layers, Engine::Vector4 border = {}) {
        pictures.push_back({std::move(name), std::move(layers), border});
    };
    paint("Coin", Coin(64, 64, 58));
    const int piles[4] = {1, 3, 6, 10};
    for (int i = 0; i < 4; ++i) paint("CoinPile_" + std::to_string(i + 1), Pile(piles[i]));

    const Color gem = Hex(0x3FD8FF), gemDark = Hex(0x1479B8), gemLight = Hex(0xB8F3FF);
    paint("Gem", {{PolygonAt({{64, 6}, {6, 78}, {30, 112}, {98, 112}, {122, 78}}), gemDark},
                  {PolygonAt({{64, 16}, {18, 78}, {36, 104}, {92, 104}, {110, 78}}), gem},
                  {PolygonAt({{36, 104}, {50, 80}, {78, 80}, {92, 104}}), gemLight}});

    const Color purple = Hex(0x8D5CFF), purpleDark = Hex(0x4B2A9E);
    paint("Skipit", {{BoxAt(64, 64, 58, 42, 16), purpleDark},
                     {BoxAt(64, 64, 52, 36, 12), purple},
                     {PolygonAt({{34, 40}, {34, 88}, {62, 64}}), Color::white()},
                     {PolygonAt({{62, 40}, {62, 88}, {90, 64}}), Color::white()},
                     {BoxAt(96, 64, 4, 24), Color::white()}});

    const Color orange = Hex(0xFF8A3D), orangeDark = Hex(0xA84A12);
    // The notches are circles centred near the short edges. The inner shape uses a radius of 19
    // against 14, so the dark rim follows the notch as well as the straight sides.
    Shape ticket = Minus(Minus(BoxAt(64, 64, 60, 38, 8), CircleAt(4, 64, 14)), CircleAt(124, 64, 14));
    Shape ticketIn = Minus(Minus(BoxAt(64, 64, 54, 32, 6), CircleAt(4, 64, 19)), CircleAt(124, 64, 19));
    paint("Ticket", {{ticket, orangeDark},
                     {ticketIn, orange},
                     {SegmentAt(84, 36, 84, 92, 2), orangeDark},
                     {PolygonAt({{36, 58}, {64, 58}, {72, 70}, {44, 70}}), Color::white()}});

    const Color red = Hex(0xE8433A), redDark = Hex(0x8E1F1A), steel = Hex(0xD9E2EC);
    // The flame comes last and covers the foot of the body. Its tip at y -2 lies below the canvas
    // and is simply never sampled.
    paint("Rocket", {{PolygonAt({{40, 30}, {20, 8}, {20, 40}}), redDark},
                     {PolygonAt({{88, 30}, {108, 8}, {108, 40}}), redDark},
                     {BoxAt(64, 58, 24, 40, 12), steel},
                     {PolygonAt({{40, 92}, {64, 126}, {88, 92}}), red},
                     {CircleAt(64, 66, 10), Hex(0x4FA3E0)},
                     {PolygonAt({{50, 18}, {64, -2}, {78, 18}}), Hex(0xFFB020)}});

    // The improved upgrade cards' states, sliced so they stretch over any card: the buy button
    // (green, or grey while the wallet does not cover the price), the title strip (light, tinted
    // with the card's colour; darker without the coins; gold at the last level) and the level
    // circle (a gold ring, grey without the coins).
    const Engine::Vector4 slice(40, 40, 40, 40);
    // The lip is the full shape and the base starts 12 pixels higher, so the lip shows as a thick
    // lower edge. The outer corners curve within 38 pixels of the picture's edge, inside the 40
    // pixel slice, so stretching does not distort that outline.
    auto plate = [&](Color base, Color top, Color lip) {
        return std::vector<Layer>{{BoxAt(64, 64, 62, 62, 36), lip},
                                  {BoxAt(64, 70, 62, 56, 36), base},
                                  {BoxAt(64, 88, 54, 28, 26), top}};
    };
    paint("CardButton", plate(Hex(0x3CC653), Hex(0x6FE07F), Hex(0x23893A)), slice);
    paint("CardButtonGrey", plate(Hex(0x9AA3AD), Hex(0xB6BDC5), Hex(0x6B737C)), slice);
    paint("CardTitle", plate(Hex(0xF2F2F2), Color::white(), Hex(0xB5B5B5)), slice);
    paint("CardTitleNoCoins", plate(Hex(0x8C8C8C), Hex(0xA0A0A0), Hex(0x5A5A5A)), slice);
    paint("CardTitleMax", plate(kGold, kGoldLight, kGoldDark), slice);
    // The circles get no slicing border, unlike the plates, as stretching only their middle would
    // break the round shape.
    paint("CardCircle", {{CircleAt(64, 64, 62), kGoldDark},
                         {CircleAt(64, 64, 54), kGold},
                         {CircleAt(64, 64, 44), Hex(0x1F2A44)}});
    paint("CardCircleNoCoins", {{CircleAt(64, 64, 62), Hex(0x6B737C)},
                                {CircleAt(64, 64, 54), Hex(0x9AA3AD)},
                                {CircleAt(64, 64, 44), Hex(0x2C3038)}});

    // The accelerometer's indicators, painted white and tinted where they are used.
    paint("AccelUp", ArrowUp(64, 60, 52, Color::white()));
    paint("AccelSteady",
          {{BoxAt(64, 80, 46, 10, 5), Color::white()}, {BoxAt(64, 48, 46, 10, 5), Color::white()}});

    paint("Wings",
          {{PolygonAt({{64, 40}, {4, 96}, {10, 110}, {40, 100}, {64, 70}, {88, 100}, {118, 110}, {124, 96}}),
            kGoldDark},
           {PolygonAt({{64, 48}, {14, 96}, {40, 92}, {64, 62}, {88, 92}, {114, 96}}), kGold},
           {CircleAt(64, 50, 10), kGoldLight}});

    const Color tiers[5] = {Hex(0x9AA5B1), Hex(0x5CC26B), Hex(0x3FA0FF), Hex(0xA66BFF), Hex(0xFFB020)};
    for (int t = 0; t < 5; ++t) {
        std::vector<Layer> layers = {{CircleAt(64, 64, 60), Hex(0x1F2A44)}, {CircleAt(64, 64, 52), tiers[t]}};
        // One chevron per tier, stacked upwards.
        for (int c = 0; c <= t; ++c) {
            // Chevrons are 14 apart, and the stack starts 5 lower for each tier so that it still
            // fits. Tier 1 has one at 34; tier 5 has them at 14, 28, 42, 56 and 70, with the top
            // point at 84.
            const float y = 34.0f + static_cast<float>(c) * 14.0f - static_cast<float>(t) * 5.0f;
            layers.push_back({SegmentAt(36, y, 64, y + 14, 5), Color::white()});
            layers.push_back({SegmentAt(64, y + 14, 92, y, 5), Color::white()});
        }
        paint("Tier_" + std::to_string(t + 1), layers);
    }

    // The shackle is painted before the body, which covers the lower part of the loop: the loop
    // spans y 50 to 118 and the body reaches up to 82.
    paint("Lock", {{Minus(BoxAt(64, 84, 30, 34, 28), BoxAt(64, 84, 18, 22, 18)), Hex(0xB0BAC5)},
                   {BoxAt(64, 46, 44, 36, 8), Hex(0xF2B233)},
                   {CircleAt(64, 52, 9), Hex(0x5A3E0C)},
                   {BoxAt(64, 36, 4, 12), Hex(0x5A3E0C)}});

    // Points straight up, with its hub at (64, 12) rather than the centre. Whatever turns the
    // needle has to rotate it about the hub.
    paint("Needle",
          {{PolygonAt({{58, 8}, {64, 124}, {70, 8}}), Hex(0xFF3B30)}, {CircleAt(64, 12, 10), Hex(0x222222)}});
    // The teal ring from 52 to 58 lies within the dark one from 48 to 62, leaving a dark line on
    // both sides. The face is translucent, so what is behind the dial shows through.
    paint("Gauge", {{Minus(CircleAt(64, 64, 62), CircleAt(64, 64, 48)), Hex(0x1F2A44)},
                    {Minus(CircleAt(64, 64, 58), CircleAt(64, 64, 52)), Hex(0x72E1D1)},
                    {CircleAt(64, 64, 48), Color(0.12f, 0.16f, 0.27f, 0.85f)}});

    for (int i = 1; i <= 6; ++i) {
        // The counts come out as 1, 3, 5, 10, 10 and 10: from the fourth on, the index is added
        // and the cap applies. Pile turns them into 1, 2, 2, 4, 4 and 4 rows.
        std::vector<Layer> layers = Pile(std::min(10, i * 2 - 1 + (i > 3 ? i : 0)));
        Append(layers, ArrowUp(104, 98, 22, Hex(0x23C552)));
        paint("Income_" + std::to_string(i), layers);
        // The improved cards' pictures stand on a soft disc, each tier a little deeper in colour.
        std::vector<Layer> improved = {{CircleAt(64, 64, 62), Color(0.55f - 0.05f * i, 0.9f, 0.6f, 1.0f)}};
        // The disc is already in the vector, so the pile and arrow land on top of it. Its red
        // falls from 0.5 for the first picture to 0.25 for the sixth.
        Append(improved, layers);
        paint("IncomeImproved_" + std::to_string(i), improved);
    }

    const Color body = Hex(0xFFD23F), wing = Hex(0xF5F7FA), trim = Hex(0xE8433A);
    paint("Plane", {{BoxAt(64, 70, 58, 10, 8), wing},
                    {BoxAt(64, 20, 24, 6, 5), wing},
                    {BoxAt(64, 64, 12, 54, 10), body},
                    {BoxAt(64, 116, 14, 4, 2), trim},
                    {CircleAt(64, 92, 7), Hex(0x7FD4FF)},
                    {BoxAt(10, 70, 6, 10, 3), trim},
                    {BoxAt(118, 70, 6, 10, 3), trim}});

    paint("Video", {{BoxAt(64, 64, 56, 40, 12), Hex(0xFF4F6D)},
                    {PolygonAt({{50, 40}, {50, 88}, {90, 64}}), Color::white()}});

    std::vector<Layer> gear = {{CircleAt(64, 64, 44), Hex(0xDDE3EA)}};
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 0.785398f;
        // Eight teeth at steps of an eighth of a turn, centred 48 from the middle so they overlap
        // the disc of radius 44 and leave no gap. The boxes keep their upright orientation and are
        // not turned with the angle.
        gear.push_back({BoxAt(64 + 48 * std::cos(a), 64 + 48 * std::sin(a), 11, 11, 3), Hex(0xDDE3EA)});
    }
    gear.push_back({CircleAt(64, 64, 18), Hex(0x40506A)});
    paint("Gear", gear);

    paint("Home", {{PolygonAt({{64, 118}, {6, 64}, {24, 64}, {24, 10}, {104, 10}, {104, 64}, {122, 64}}),
                    Color::white()},
                   {BoxAt(64, 30, 14, 20, 3), Hex(0x40506A)}});
    paint("Shop", {{PolygonAt({{14, 86}, {114, 86}, {100, 14}, {28, 14}}), Color::white()},
                   {Minus(CircleAt(64, 90, 26), CircleAt(64, 90, 16)), Color::white()}});
    // The subtracted box reaches up to y 24, the circle's centre, so only the upper half disc
    // remains as the roof.
    paint("Hangar", {{Minus(CircleAt(64, 24, 60), BoxAt(64, -20, 70, 44)), Color::white()},
                     {BoxAt(64, 40, 22, 18, 2), Hex(0x40506A)}});
    // The sound wave is a ring with everything left of x 72 cut away, which leaves the right half
    // as an arc.
    paint(
        "Speaker",
        {{PolygonAt({{16, 48}, {40, 48}, {72, 18}, {72, 110}, {40, 80}, {16, 80}}), Color::white()},
         {Minus(Minus(CircleAt(72, 64, 40), CircleAt(72, 64, 30)), BoxAt(40, 64, 32, 64)), Color::white()}});
    paint("Vibration", {{BoxAt(64, 64, 24, 44, 8), Color::white()},
                        {BoxAt(64, 64, 16, 34, 4), Hex(0x40506A)},
                        {SegmentAt(22, 40, 22, 88, 5), Color::white()},
                        {SegmentAt(106, 40, 106, 88, 5), Color::white()}});
    paint("Globe", {{CircleAt(64, 64, 56), Hex(0x3FA0FF)},
                    {Minus(CircleAt(64, 64, 56), CircleAt(64, 64, 50)), Color::white()},
                    {SegmentAt(10, 64, 118, 64, 3), Color::white()},
                    {Minus(Minus(CircleAt(64, 64, 30), CircleAt(64, 64, 25)), BoxAt(64, 64, 70, 0.1f)),
                     Color::white()},
                    {PolygonAt({{40, 78}, {60, 96}, {76, 84}, {58, 70}}), Hex(0x5CC26B)},
                    {PolygonAt({{70, 40}, {92, 52}, {96, 30}, {80, 22}}), Hex(0x5CC26B)}});

    // The live-ops floating buttons: a piggy bank with a coin going in, and a coin with a rising
    // arrow and a stopwatch (a timed boost of the income).
    const Color pink = Hex(0xFF9EC0), pinkDark = Hex(0xC2456E), snout = Hex(0xFF7AA6);
    std::vector<Layer> piggy = {{BoxAt(64, 50, 56, 42, 40), pinkDark},
                                {PolygonAt({{30, 74}, {36, 104}, {56, 84}}), pinkDark},
                                {PolygonAt({{98, 74}, {92, 104}, {72, 84}}), pinkDark},
                                {BoxAt(64, 50, 50, 36, 34), pink},
                                {BoxAt(40, 14, 8, 10, 3), pinkDark},
                                {BoxAt(88, 14, 8, 10, 3), pinkDark},
                                {BoxAt(64, 42, 20, 14, 10), snout},
                                {CircleAt(57, 42, 4), pinkDark},
                                {CircleAt(71, 42, 4), pinkDark},
                                {CircleAt(44, 64, 5), Hex(0x2A1A22)},
                                {CircleAt(84, 64, 5), Hex(0x2A1A22)}};
    // The coin's lowest point is at y 97 and the slot's top edge at 96, so the coin appears to
    // hover just above the slot. Moving one means moving the other.
    Append(piggy, Coin(64, 112, 15));
    piggy.push_back({BoxAt(64, 92, 20, 4, 2), Hex(0x5A1F33)});
    paint("Piggy", piggy);
    std::vector<Layer> offer = Coin(52, 60, 46);
    Append(offer, ArrowUp(100, 96, 24, Hex(0x23C552)));
    // The stopwatch goes over the coin: a dark disc, a white one 5 pixels smaller that leaves the
    // rim, then two hands from the centre, one up and one right.
    offer.push_back({CircleAt(98, 30, 26), Hex(0x1F2A44)});
    offer.push_back({CircleAt(98, 30, 21), Color::white()});
    offer.push_back({SegmentAt(98, 30, 98, 45, 3), Hex(0x1F2A44)});
    offer.push_back({SegmentAt(98, 30, 109, 30, 3), Hex(0x1F2A44)});
    paint("IncomeOffer", offer);
    // Everything queued so far is registered here. The aliases below look sprites up by name, so
    // they must come after it.
    PaintAll(pictures);
    // The upgrades manager names the income pictures by their place in the upgrades folder.
    for (int i = 1; i <= 6; ++i)
        for (const char* kind : {"Income_", "IncomeImproved_"}) {
            const std::string name = kind + std::to_string(i);
            // Registers the same sprite under a second name instead of painting it again:
            // "Upgrades/Income_1" gives the sprite of "Game/Income_1".
            Engine::UI::SpriteLibrary::Register("Upgrades/" + name,
                                                Engine::UI::SpriteLibrary::Get("Game/" + name));
        }
}

}  // namespace Game::Content::Screens
