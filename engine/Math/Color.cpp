/*
 * Converts colours from hex text, and to and from hue, saturation and value. Parsing fills a local
 * buffer first, so the caller's colour moves on from black only once the whole text is accepted.
 * Both hue conversions split the circle into six sectors and wrap hue with Mathf::Repeat.
 */
#include "engine/Math/Color.h"

#include <cstring>

namespace Engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Color::TryParseHtml(const char* text, Color& out) {
    out = black();
    if (text == nullptr) return false;
    if (*text == '#') ++text;
    size_t len = std::strlen(text);
    if (len != 6 && len != 8) return false;
    // Six-digit text leaves the last byte alone, so alpha stays 255.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < len / 2; ++i) {
        int hi = HexDigit(text[i * 2]);
        int lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

Color Color::HSVToRGB(float h, float s, float v) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    // The remainder sends an h that rounds up to 6 back to sector 0. With h 0.25 and s and v 1, h
    // becomes 1.5, sector 1, f 0.5, giving (0.5, 1, 0).
    int sector = static_cast<int>(h) % 6;
    float f = h - static_cast<float>(static_cast<int>(h));
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
    float mn = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
    float d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    if (mx == c.r) {
        h = (c.g - c.b) / d;
    } else if (mx == c.g) {
        h = 2.0f + (c.b - c.r) / d;
    } else {
        h = 4.0f + (c.r - c.g) / d;
    }
    // Hue is negative when red leads and blue exceeds green: magenta gives -1, then -1/6, wrapped
    // to about 0.833.
    h = Mathf::Repeat(h / 6.0f, 1.0f);
}

}  // namespace Engine
