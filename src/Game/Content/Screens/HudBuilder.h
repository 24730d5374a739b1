#pragma once
// HudBuilder: the in-flight gauges on the level's screens canvas, from the authored layout:
//   HUD           the haptics and volume settings holder (on the canvas root)
//   Speedometer   bottom left: dial, needle and speed number (GoodSpeedometer: shows at launch),
//                 the rocket meter with its shine, the accelerometer at its side, and the rocket
//                 button when the layout puts it there
//   Altimeter     right edge: a masked window over the scrolling height markers, shown at launch

namespace Engine {
class Transform;
}

namespace Game::Content::Screens {

class HudBuilder {
public:
    static void Build(Engine::Transform* canvas);
};

}  // namespace Game::Content::Screens
