#pragma once
// RocketMeter: the rocket gauge on the speedometer, with a shine sweeping across it every three
// seconds while it shows. The sweep is driven by "_ShineLocation" (0 at the left edge, 1 past the
// right), which places a light strip over the gauge's image; the image clips it.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Tweening/Tween.h"

namespace Engine::UI {
class Image;
class RectTransform;
}  // namespace Engine::UI

namespace Game::UI::Others {

class RocketMeter : public Engine::Clonable<RocketMeter, Engine::Behaviour> {
public:
    static constexpr const char* ShineLocationProperty = "_ShineLocation";
    static constexpr float SweepSeconds = 3.0f;

    /// The gauge's image.
    Engine::Ref<Engine::UI::Image> image;
    /// The light strip the shine location moves.
    Engine::Ref<Engine::UI::RectTransform> shine;

    float shineLocation() const { return _shineLocation; }
    void SetShineLocation(float location);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    float _shineLocation = 0.0f;
    Engine::Tweening::Tween _sweep;
};

}  // namespace Game::UI::Others
