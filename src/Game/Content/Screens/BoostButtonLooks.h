#pragma once
// BoostButtonLooks: the faces of the in-flight boost buttons, over the plain buttons of the boost
// canvas (or on the speedometer), with "styles": {"rocketButton": ...} of the authored layout
// choosing where the rocket button sits:
//   "floating"     (the default) a round button at the right edge whose outline breathes until
//                  it is pressed; its timer ring fills over the boost, then it fades away
//   "speedometer"  a small button on the speedometer dial, shown with the rocket meter; pressed
//                  it dims and its ring drains over the boost, then it is gone
// The golden-wings button always wears the speedometer look: dim once pressed, a draining ring,
// gone after its boost. The buy buttons on the slingshot screen show the boost's icon (greyed
// under a lock while locked), its level, and a video button reading unlock or upgrade.

#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI
namespace Game::UI::Buttons::Others {
class GemButton;
}

namespace Game::Content::Screens {

struct LayoutElement;

/// The parts of a buy button's face (none owned: they live in the button's hierarchy).
struct BuyButtonFace {
    Engine::UI::CanvasGroup* group = nullptr;
    Engine::UI::Image* icon = nullptr;
    Engine::UI::Image* lock = nullptr;
    Engine::UI::Text* level = nullptr;
    /// The video strip: its icon, buy text and shine.
    Engine::UI::Image* strip = nullptr;
    Engine::UI::Image* video = nullptr;
    Engine::UI::Text* buyText = nullptr;
    Engine::UI::Image* shine = nullptr;
    /// In the video strip's place while gems pay; hidden at first.
    UI::Buttons::Others::GemButton* gem = nullptr;
};

class BoostButtonLooks {
public:
    /// Whether the layout puts the rocket button on the speedometer instead of the boost canvas.
    static bool RocketOnSpeedometer();
    /// Dresses the boost canvas's rocket button (with its UseRocketButton) in the floating look.
    static void DressFloatingRocket(Engine::GameObject* button);
    /// Dresses the boost canvas's golden-wings button (with its UseGoldenWingsButton).
    static void DressWings(Engine::GameObject* button);
    /// Dresses a rocket or golden-wings buy button (with its BoostUpgradeButton); icon: a sprite.
    static void DressBuyButton(Engine::GameObject* button, const char* icon);
    /// The buy button's face on a plain button (plate image and Button), for whichever component
    /// drives it.
    static BuyButtonFace BuildBuyButtonFace(Engine::GameObject* button, const char* icon);
    /// A gem payment strip (GemButton, its gem icon and price) named name + "Gems"; hidden.
    static UI::Buttons::Others::GemButton* GemStrip(const std::string& name, Engine::Transform* parent,
                                                    const LayoutElement& builtIn);
    /// The rocket button on the speedometer's dial, hidden until rockets are spawned.
    static Engine::GameObject* BuildSpeedometerRocket(Engine::Transform* dial);
};

}  // namespace Game::Content::Screens
