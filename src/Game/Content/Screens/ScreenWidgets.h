#pragma once
// ScreenWidgets: the pieces every screen builder repeats, placed from the authored layout
// (ScreenLayout): a rectangle, a panel image, a label with an outline, a button with its label, a
// canvas of its own. Each takes the element's name and the built-in values used when the layout
// file does not give them.

#include <string>

#include "Game/Content/Screens/ScreenLayout.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace Engine::UI

namespace Game::Content::Screens {

struct LayoutElement;

class ScreenWidgets {
public:
    /// An element anchored by its layout; builtIn when the layout does not name it.
    static Engine::UI::RectTransform* Rect(const std::string& name, Engine::Transform* parent,
                                           const LayoutElement& builtIn);
    /// Stretched over the parent.
    static Engine::UI::RectTransform* Stretch(const std::string& name, Engine::Transform* parent);
    /// A rectangle with an image of the element's colour and sprite (rounded ones are sliced).
    static Engine::UI::Image* Panel(const std::string& name, Engine::Transform* parent,
                                    const LayoutElement& builtIn);
    /// A centred label of the element's colour and font size with a dark outline.
    static Engine::UI::Text* Label(const std::string& name, Engine::Transform* parent,
                                   const LayoutElement& builtIn, const std::string& text);
    /// A label filling the parent (its colour and font size from the element).
    static Engine::UI::Text* FillLabel(Engine::Transform* parent, const LayoutElement& style,
                                       const std::string& text);
    /// A panel with a button and a centred label on it.
    static Engine::UI::Button* Button(const std::string& name, Engine::Transform* parent,
                                      const LayoutElement& builtIn, const std::string& label,
                                      const LayoutElement& labelStyle);
    /// A centred popup panel over a dim that fills root, with its title; the panel's transform.
    static Engine::Transform* PopupPanel(Engine::UI::RectTransform* root, const std::string& name,
                                         const std::string& title, Engine::Vector2 size);
    /// A wide rounded button of a popup panel, centred at position.
    static Engine::UI::Button* PopupButton(const std::string& name, Engine::Transform* parent,
                                           Engine::Vector2 position, const std::string& label,
                                           Engine::Color color);
    /// A 0..1 slider on a light track with a fill of fillColor.
    static Engine::UI::Slider* Slider(const std::string& name, Engine::Transform* parent,
                                      const LayoutElement& builtIn, Engine::Color fillColor);
    /// A root canvas with a scaler of the reference resolution and a raycaster.
    static Engine::GameObject* Canvas(const std::string& name, int sortingOrder);

    /// The player's text for key (the key itself when no table has it).
    static std::string L(const std::string& key);

    /// Builder shorthand for a layout element.
    static LayoutElement At(Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                            Engine::Color color = Engine::Color::white(), float fontSize = 48.0f,
                            std::string sprite = {});
};

}  // namespace Game::Content::Screens
