#include "engine/Math/Mathf.h"

#include <array>
#include <cstdint>

namespace Engine {

namespace {

// Ken Perlin's reference permutation, doubled so lookups never wrap.
constexpr std::array<uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int Perm(int i) {
    return kPermutation[static_cast<size_t>(i & 255)];
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The four diagonal gradients, looked up rather than switched on: the hash is random, so a
// branch on it is mispredicted half the time. A product by +-1 is exact, so the sums are the same.
constexpr float kGradX[4] = {1.0f, -1.0f, 1.0f, -1.0f};
constexpr float kGradY[4] = {1.0f, 1.0f, -1.0f, -1.0f};

float Grad(int hash, float x, float y) {
    return kGradX[hash & 3] * x + kGradY[hash & 3] * y;
}

// floor(v) for any v an int holds, without a library call.
int FloorToIntFast(float v) {
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    int xi = FloorToIntFast(x);
    int yi = FloorToIntFast(y);
    float xf = x - static_cast<float>(xi);
    float yf = y - static_cast<float>(yi);
    float u = Fade(xf);
    float v = Fade(yf);
    int aa = Perm(Perm(xi) + yi);
    int ab = Perm(Perm(xi) + yi + 1);
    int ba = Perm(Perm(xi + 1) + yi);
    int bb = Perm(Perm(xi + 1) + yi + 1);
    float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1.0f, yf), u);
    float x2 = LerpUnclamped(Grad(ab, xf, yf - 1.0f), Grad(bb, xf - 1.0f, yf - 1.0f), u);
    // The gradient sum lies in [-1, 1]; map it to [0, 1].
    return Clamp01((LerpUnclamped(x1, x2, v) + 1.0f) * 0.5f);
}

}  // namespace Engine
