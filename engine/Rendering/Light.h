#pragma once
// Light: the sun. A directional light shines along its object's forward axis; the first enabled
// one on an active object lights the scene (without one, RenderSettings::sun does).

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Rendering/RenderSettings.h"

namespace Engine {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

class Light : public Clonable<Light, Behaviour> {
public:
    Light() = default;
    Light(const Light& other);
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    /// 0 no darkening to 1 full shadow.
    float shadowStrength = 1.0f;

    /// This light as the renderer's sun.
    SunLight ToSun() const;

    /// Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& allLights();
    /// The first of them that is directional, or null.
    static Light* FirstDirectional();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
