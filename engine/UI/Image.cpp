/*
 * Builds an image's mesh from its sprite and reports the sizes the layout system asks for.
 * OnPopulateMesh finds the rectangle to draw in, then hands it to one builder per type; several of
 * them fall back to a plain quad when the sprite can't support their mode. Radial fills all go
 * through one fan routine that differs only in hub, start angle and sweep. Setters store a value
 * and mark the mesh dirty, along with the layout where the sprite or type changes.
 */
#include "engine/UI/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Core/Debug.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/UI/Canvas.h"

namespace Engine::UI {

namespace {

// Above this many tiles a tiled image is drawn as one stretched quad, which bounds the mesh size.
constexpr int kMaxTiles = 4096;

// Maps a point to the uv at the same relative place: a quarter of the way across r, with uv
// starting at 0.5 and 0.25 wide, gives 0.5625. A rectangle without extent maps to the uv's start
// instead of dividing by zero.
Vector2 UvIn(const Rect& r, const Rect& uv, Vector2 p) {
    const float u = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float v = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

/// Where the ray from p at angle a (radians) leaves r.
Vector2 RayExit(const Rect& r, Vector2 p, float a) {
    const Vector2 d(std::cos(a), std::sin(a));
    // d has length 1, so t is a distance, and the nearest side in the ray's direction wins.
    // Directions almost parallel to a side skip it, since cos of a right angle is not exactly zero
    // in floats.
    float t = 1.0e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - p.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - p.y) / d.y);
    // No side was hit, or it lies behind p, so the ray ends where it starts.
    if (t > 1.0e29f || t < 0.0f) t = 0.0f;
    return p + d * t;
}

/// A fan from p sweeping `sweep` radians from `start`, cut to r.
void RadialFan(UIMesh& mesh, const Rect& r, const Rect& uv, Color color, const Texture2D* tex, Vector2 p,
               float start, float sweep) {
    // Angles are measured from start in the direction of the sweep, so both directions can use the
    // same ascending order.
    const float sign = sweep < 0.0f ? -1.0f : 1.0f;
    const float span = std::fabs(sweep);
    struct Pt {
        float t;
        Vector2 p;
    };
    std::vector<Pt> pts;
    pts.push_back({0.0f, RayExit(r, p, start)});
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (const Vector2& c : corners) {
        const Vector2 d = c - p;
        // The hub may itself be a corner, as in a 90 degree fill, and then has no direction to
        // measure.
        if (d.sqrMagnitude() < 1e-8f) continue;
        // Brings the angle into one turn. For a clockwise sweep from pi/2, a corner at pi/4 gives
        // (pi/4 - pi/2) * -1 = pi/4.
        float t = (std::atan2(d.y, d.x) - start) * sign;
        t = std::fmod(t, 2.0f * Mathf::PI);
        if (t < 0.0f) t += 2.0f * Mathf::PI;
        // Only corners strictly inside the sweep are needed to follow the outline; one lying on
        // the first or last ray would duplicate that ray's point.
        if (t > 1e-5f && t < span - 1e-5f) pts.push_back({t, c});
    }
    pts.push_back({span, RayExit(r, p, start + sweep)});
    // The first and last points are the ends of the sweep and stay put; only the corners between
    // them are sorted.
    std::sort(pts.begin() + 1, pts.end() - 1, [](const Pt& a, const Pt& b) { return a.t < b.t; });
    std::vector<UIVertex> verts;
    verts.push_back({p, UvIn(r, uv, p), color});
    for (const Pt& q : pts) verts.push_back({q.p, UvIn(r, uv, q.p), color});
    std::vector<uint32_t> idx;
    // Vertex 0 is the hub, and each neighbouring pair on the outline forms a triangle with it: 0 1
    // 2, 0 2 3 and so on.
    for (uint32_t i = 1; i + 1 < verts.size(); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    mesh.AddTriangles(verts, idx, tex);
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    // Allows one new warning if the new sprite is missing too.
    _loggedMissing = false;
    SetAllDirty();
}

void Image::SetType(Type type) {
    if (type == _type) return;
    _type = type;
    SetAllDirty();
}

// The preferred sizes don't read this flag, so the mesh alone is rebuilt.
void Image::SetPreserveAspect(bool value) {
    _preserveAspect = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    _fillCenter = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    _fillClockwise = value;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    // Stored as given, because its meaning depends on the fill method; the radial fills clamp it
    // before using it as a table index.
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The multiplier ends up in a divisor, so it is kept above zero.
    _ppuMultiplier = std::max(0.01f, value);
    SetAllDirty();
}

// Sprite pixels per canvas unit. A sprite with 200 pixels per unit on a canvas with a reference of
// 100 gives 2, so 300 sprite pixels cover 150 units. Without a sprite or a usable canvas value,
// 100 stands in.
float Image::pixelsPerUnit() const {
    const float spritePpu = _sprite ? _sprite->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float reference =
        c != nullptr && c->referencePixelsPerUnit > 0.0f ? c->referencePixelsPerUnit : 100.0f;
    return spritePpu / reference;
}

float Image::preferredWidth() const {
    if (!_sprite || _sprite->isMissing()) return 0.0f;
    // The middle can stretch or repeat, so the borders alone set the preferred size.
    if (_type == Type::Sliced || _type == Type::Tiled) {
        return (_sprite->border().x + _sprite->border().z) / pixelsPerUnit();
    }
    return _sprite->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!_sprite || _sprite->isMissing()) return 0.0f;
    if (_type == Type::Sliced || _type == Type::Tiled) {
        return (_sprite->border().y + _sprite->border().w) / pixelsPerUnit();
    }
    return _sprite->rect().height / pixelsPerUnit();
}

void Image::SetNativeSize() {
    if (!_sprite || _sprite->isMissing()) return;
    RectTransform* rt = rectTransform();
    const float ppu = pixelsPerUnit();
    // The anchors must meet in a point, because sizeDelta equals the size only then; otherwise it
    // is added to the distance between them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({_sprite->rect().width / ppu, _sprite->rect().height / ppu});
    SetAllDirty();
}

Rect Image::DrawingRect() const {
    Rect r = rectTransform()->rect();
    if (!_preserveAspect || !_sprite || _sprite->rect().height <= 0.0f || r.height <= 0.0f) return r;
    // Sliced and tiled images fill their whole rectangle, so the aspect applies to the other two
    // types.
    if (_type != Type::Simple && _type != Type::Filled) return r;
    const float spriteAspect = _sprite->rect().width / _sprite->rect().height;
    const float rectAspect = r.width / r.height;
    const Vector2 pivot = rectTransform()->pivot();
    // The wider sprite keeps the width and loses height: aspect 2 in a 100 by 100 rectangle gives
    // a height of 50. The pivot divides the free space, so 0.5 moves it up by 25.
    if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(UIMesh& mesh) {
    // A missing sprite draws nothing, while no sprite at all draws a plain coloured shape. The
    // flag limits the warning to one per assigned sprite, as this runs on every rebuild.
    if (_sprite && _sprite->isMissing()) {
        if (!_loggedMissing) {
            _loggedMissing = true;
            Debug::LogWarning("[UI] Missing sprite \"" + _sprite->name + "\" on " + gameObject()->name() +
                                  "; the image draws nothing",
                              this);
        }
        return;
    }
    const Rect r = DrawingRect();
    // Builders below can rely on a positive width and height.
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const Texture2D* tex = _sprite ? _sprite->texture().get() : nullptr;
    switch (_type) {
        case Type::Simple:
            Simple(mesh, r, tex);
            break;
        case Type::Sliced:
            Sliced(mesh, r, tex);
            break;
        case Type::Tiled:
            Tiled(mesh, r, tex);
            break;
        case Type::Filled:
            Filled(mesh, r, tex);
            break;
    }
}

void Image::Simple(UIMesh& mesh, const Rect& r, const Texture2D* tex) const {
    mesh.AddQuad(r, _sprite ? _sprite->uv() : Rect(0, 0, 1, 1), color(), tex);
}

void Image::Sliced(UIMesh& mesh, const Rect& r, const Texture2D* tex) const {
    if (!_sprite) {
        Simple(mesh, r, tex);
        return;
    }
    const Vector4 b = _sprite->border();
    if (b.x + b.y + b.z + b.w <= 0.0f) {
        Simple(mesh, r, tex);
        return;
    }
    const float ppu = pixelsPerUnit() * _ppuMultiplier;
    // Borders come in sprite pixels, in the order left, bottom, right, top, and become canvas
    // units here.
    float l = b.x / ppu, bo = b.y / ppu, ri = b.z / ppu, t = b.w / ppu;
    // Borders larger than the rectangle shrink together.
    if (l + ri > r.width && l + ri > 0.0f) {
        // Borders of 30 and 50 in a width of 40 give k = 0.5, so they become 15 and 25 and the
        // middle column vanishes.
        const float k = r.width / (l + ri);
        l *= k;
        ri *= k;
    }
    if (bo + t > r.height && bo + t > 0.0f) {
        const float k = r.height / (bo + t);
        bo *= k;
        t *= k;
    }
    const Rect sr = _sprite->rect();
    const float xs[4] = {r.x, r.x + l, r.x + r.width - ri, r.x + r.width};
    const float ys[4] = {r.y, r.y + bo, r.y + r.height - t, r.y + r.height};
    // The uv lines use the borders in sprite pixels, unaffected by the shrinking above, so
    // squeezed borders still show their whole artwork.
    const Vector2 uv0 = _sprite->UvAt({0.0f, 0.0f});
    const Vector2 uv1 = _sprite->UvAt({b.x, b.y});
    const Vector2 uv2 = _sprite->UvAt({sr.width - b.z, sr.height - b.w});
    const Vector2 uv3 = _sprite->UvAt({sr.width, sr.height});
    const float us[4] = {uv0.x, uv1.x, uv2.x, uv3.x};
    const float vs[4] = {uv0.y, uv1.y, uv2.y, uv3.y};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !_fillCenter) continue;
            const Rect cell = Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]);
            // Missing borders and a vanished middle leave cells without area, which need no quad.
            if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
            mesh.AddQuad(cell, Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), color(), tex);
        }
    }
}

void Image::Tiled(UIMesh& mesh, const Rect& r, const Texture2D* tex) const {
    if (!_sprite) {
        Simple(mesh, r, tex);
        return;
    }
    const float ppu = pixelsPerUnit() * _ppuMultiplier;
    const float tw = _sprite->rect().width / ppu;
    const float th = _sprite->rect().height / ppu;
    // The size test comes first so that the tile count never divides by zero. A 1000 by 1000
    // rectangle with tiles of 10 would need 10000 quads, so it is stretched instead.
    if (tw <= 0.0f || th <= 0.0f || (r.width / tw) * (r.height / th) > kMaxTiles) {
        Simple(mesh, r, tex);
        return;
    }
    const Rect uv = _sprite->uv();
    // The small margin keeps accumulated rounding from adding a sliver of a tile at the far edge.
    for (float y = r.y; y < r.y + r.height - 1e-4f; y += th) {
        const float h = std::min(th, r.y + r.height - y);
        for (float x = r.x; x < r.x + r.width - 1e-4f; x += tw) {
            // The last tile is cut, not squeezed: a width of 250 with tiles of 100 gives 100, 100
            // and 50, and the last shows half of the uv width.
            const float w = std::min(tw, r.x + r.width - x);
            mesh.AddQuad(Rect(x, y, w, h), Rect(uv.x, uv.y, uv.width * w / tw, uv.height * h / th), color(),
                         tex);
        }
    }
}

void Image::Filled(UIMesh& mesh, const Rect& r, const Texture2D* tex) const {
    if (_fillAmount <= 0.0f) return;
    const Rect uv = _sprite ? _sprite->uv() : Rect(0, 0, 1, 1);
    // A full image needs no cutting, whatever the method.
    if (_fillAmount >= 1.0f) {
        mesh.AddQuad(r, uv, color(), tex);
        return;
    }
    const float f = _fillAmount;
    const float pi = Mathf::PI;
    switch (_fillMethod) {
        case FillMethod::Horizontal: {
            Rect part = r;
            Rect puv = uv;
            part.width *= f;
            puv.width *= f;
            // Position and uv shift together, so the image is revealed in place. At 0.25 of a
            // width of 200, the part is 50 wide and starts at 150, showing the last quarter of the
            // uv.
            if (_fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
                part.x = r.x + r.width - part.width;
                puv.x = uv.x + uv.width - puv.width;
            }
            mesh.AddQuad(part, puv, color(), tex);
            return;
        }
        case FillMethod::Vertical: {
            Rect part = r;
            Rect puv = uv;
            part.height *= f;
            puv.height *= f;
            if (_fillOrigin == static_cast<int>(OriginVertical::Top)) {
                part.y = r.y + r.height - part.height;
                puv.y = uv.y + uv.height - puv.height;
            }
            mesh.AddQuad(part, puv, color(), tex);
            return;
        }
        case FillMethod::Radial90: {
            // Each angle is the diagonal from that corner into the rectangle, and the order must
            // match the corners below.
            static const float kInward[4] = {pi / 4, -pi / 4, -3 * pi / 4, 3 * pi / 4};  // BL, TL, TR, BR
            const Vector2 corners[4] = {
                {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
            const int o = std::clamp(_fillOrigin, 0, 3);
            // Starts 45 degrees to one side of the diagonal, on an edge. From the bottom left,
            // clockwise, that is pi/2, straight up; an amount of 0.5 sweeps down to pi/4.
            const float start = _fillClockwise ? kInward[o] + pi / 4 : kInward[o] - pi / 4;
            RadialFan(mesh, r, uv, color(), tex, corners[o], start,
                      (_fillClockwise ? -1.0f : 1.0f) * f * pi / 2);
            return;
        }
        case FillMethod::Radial180: {
            static const float kInward[4] = {pi / 2, 0.0f, -pi / 2, pi};  // Bottom, Left, Top, Right
            // The hub is the middle of a side, and the entries follow the order of the angles
            // above.
            const Vector2 mids[4] = {{r.x + r.width / 2, r.y},
                                     {r.x, r.y + r.height / 2},
                                     {r.x + r.width / 2, r.y + r.height},
                                     {r.x + r.width, r.y + r.height / 2}};
            const int o = std::clamp(_fillOrigin, 0, 3);
            // The half turn starts along the hub's own side: from the bottom, clockwise, it begins
            // at pi, pointing left, and passes over the top towards the right.
            const float start = _fillClockwise ? kInward[o] + pi / 2 : kInward[o] - pi / 2;
            RadialFan(mesh, r, uv, color(), tex, mids[o], start, (_fillClockwise ? -1.0f : 1.0f) * f * pi);
            return;
        }
        case FillMethod::Radial360: {
            // The order differs from the 180 degree table: origin 1 is the right side here and the
            // left side there. These are the start angles themselves, so clockwise from the top
            // with an amount of 0.25 runs from pi/2 to 0.
            static const float kStart[4] = {-pi / 2, 0.0f, pi / 2, pi};  // Bottom, Right, Top, Left
            const int o = std::clamp(_fillOrigin, 0, 3);
            RadialFan(mesh, r, uv, color(), tex, r.center(), kStart[o],
                      (_fillClockwise ? -1.0f : 1.0f) * f * 2.0f * pi);
            return;
        }
    }
}

}  // namespace Engine::UI
