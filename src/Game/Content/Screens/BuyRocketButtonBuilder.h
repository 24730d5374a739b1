#pragma once
// BuyRocketButtonBuilder: the rocket buy button on the slingshot screen, with both of its looks:
//
//   BuyRocketControlPivot / BuyRocketBannerPivot   where the pivot may sit (right edge)
//     BuyRocketButtonPivot                         moved by BuyRocketButtonPivotPositionSetter
//       BuyRocketButton                            BuyRocketButton (hidden until shown)
//         BuyRocketDefaultView                     plate, Button, RVButton, BuyRocketButtonViewDefault
//         BuyRocketImprovedView                    BuyRocketButtonViewV2
//           BuyRocketV2Group                       CanvasGroup: card, rocket, level badge
//           BuyRocketV2Unavailable                 Button over the card: "fly again" when bought
//           BuyRocketV2Buttons                     the video and gem buttons, over all
//
// The button picks its look when it wakes; the authored layout (content/UI) places and colours
// the improved look's parts by these names.

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::Content::Screens {

class BuyRocketButtonBuilder {
public:
    /// Builds under canvas (a canvas root, which also gets the pivot setter); returns the hidden
    /// BuyRocketButton object.
    static Engine::GameObject* Build(Engine::Transform* canvas);
};

}  // namespace Game::Content::Screens
