/*
 * Keeps one list of enabled lights for the whole process and converts a light to the renderer's
 * SunLight. OnEnable appends to the list, OnDisable and the destructor remove from it, and
 * FirstDirectional scans it in order.
 */
#include "engine/Rendering/Light.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}

void Remove(Light* l) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), l), list.end());
}

}  // namespace

Light::Light(const Light& other) = default;

Light::~Light() {
    // Covers a light destroyed without OnDisable having run, since the list holds bare pointers.
    Remove(this);
}

void Light::OnEnable() {
    // A repeated enable keeps the light's earlier place, which decides what FirstDirectional
    // picks.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Light::OnDisable() {
    Remove(this);
}

const std::vector<Light*>& Light::allLights() {
    return Enabled();
}

Light* Light::FirstDirectional() {
    for (Light* l : Enabled()) {
        if (l->type == LightType::Directional) return l;
    }
    return nullptr;
}

SunLight Light::ToSun() const {
    SunLight s;
    s.enabled = true;
    s.direction = transform()->forward();
    s.color = color;
    s.intensity = intensity;
    s.shadows = shadows != LightShadows::None;
    s.shadowStrength = shadowStrength;
    return s;
}

}  // namespace Engine
