/*
 * Builds two ready-made shake profiles and works out the bound of a channel. Each factory fills a
 * fresh profile and hands it out as const, so its users can share it but not alter it.
 */
#include "engine/CameraRig/NoiseProfile.h"

#include <cmath>

namespace Engine {

float NoiseProfile::MaxAmplitude(int channel) const {
    float sum = 0.0f;
    // at() throws for an index outside 0..5, a negative one included. Handheld's channel 3 gives
    // 0.6 + 0.2 = 0.8.
    for (const NoiseWave& w : channels.at(static_cast<size_t>(channel))) sum += std::fabs(w.amplitude);
    return sum;
}

std::shared_ptr<const NoiseProfile> NoiseProfile::Handheld() {
    auto p = std::make_shared<NoiseProfile>();
    p->channels[3] = {{0.6f, 0.35f}, {0.2f, 1.1f}};
    p->channels[4] = {{0.5f, 0.27f}, {0.15f, 0.9f}};
    p->channels[5] = {{0.2f, 0.3f}};
    return p;
}

std::shared_ptr<const NoiseProfile> NoiseProfile::Shake6D() {
    auto p = std::make_shared<NoiseProfile>();
    p->channels[0] = {{0.25f, 3.1f}, {0.08f, 7.3f}};
    p->channels[1] = {{0.25f, 2.7f}, {0.08f, 6.9f}};
    p->channels[2] = {{0.12f, 2.3f}};
    p->channels[3] = {{1.2f, 2.9f}, {0.4f, 7.7f}};
    p->channels[4] = {{1.2f, 3.3f}, {0.4f, 8.1f}};
    p->channels[5] = {{0.6f, 2.5f}};
    return p;
}

}  // namespace Engine
