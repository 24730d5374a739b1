/*
 * Creates the basic UI objects of the screens. Most widgets follow one path: the element's name is
 * looked up in ScreenLayout with the built-in values as fallback, a game object is created under
 * the parent, its rectangle is placed, and then the graphic is added and styled. The larger
 * widgets are put together from the smaller ones, so their parts get layout names derived from the
 * widget's name. A name is therefore both the object's name and its key in the layout file, and
 * renaming an element cuts it off from its entry there.
 */
#include "Game/Content/Screens/ScreenWidgets.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Content::Screens {

using namespace Engine::UI;

// Uses only the placement of the element; its colour, font size and sprite have no effect here.
Engine::UI::RectTransform* ScreenWidgets::Rect(const std::string& name, Engine::Transform* parent,
                                               const LayoutElement& builtIn) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    ScreenLayout::Apply(rt, ScreenLayout::Get().Element(name, builtIn));
    return rt;
}

Engine::UI::RectTransform* ScreenWidgets::Stretch(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size make the rectangle exactly as large as the
    // parent, and it follows the parent's size. The name is not looked up in the layout.
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return rt;
}

Engine::UI::Image* ScreenWidgets::Panel(const std::string& name, Engine::Transform* parent,
                                        const LayoutElement& builtIn) {
    const LayoutElement e = ScreenLayout::Get().Element(name, builtIn);
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    ScreenLayout::Apply(rt, e);
    auto* image = go->AddComponent<Image>();
    image->SetColor(e.color);
    // An empty sprite name leaves a plain coloured rectangle.
    if (!e.sprite.empty()) {
        image->SetSprite(SpriteLibrary::Get(e.sprite));
        // Slicing keeps the rounded corners in shape at any panel size. Any other sprite is a
        // picture and keeps its proportions, so it may fill less than its rectangle.
        if (e.sprite == "UI/RoundedRect")
            image->SetType(Image::Type::Sliced);
        else
            image->SetPreserveAspect(true);
    }
    return image;
}

// Only the colour and font size of style are used, since the rectangle always fills the parent.
Engine::UI::Text* ScreenWidgets::FillLabel(Engine::Transform* parent, const LayoutElement& style,
                                           const std::string& text) {
    RectTransform* rt = Stretch("Label", parent);
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(style.fontSize);
    label->SetColor(style.color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->raycastTarget = false;
    // The outline grows with the text but stays at least 2 wide: size 50 gives 3, while size 30
    // would give 1.8 and so gets 2.
    label->outlineWidth = std::max(2.0f, style.fontSize * 0.06f);
    label->outlineColor = Engine::Color(0.05f, 0.07f, 0.15f, 0.85f);
    return label;
}

Engine::UI::Text* ScreenWidgets::Label(const std::string& name, Engine::Transform* parent,
                                       const LayoutElement& builtIn, const std::string& text) {
    const LayoutElement e = ScreenLayout::Get().Element(name, builtIn);
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    ScreenLayout::Apply(rt, e);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(e.fontSize);
    label->SetColor(e.color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // Labels let touches through, so a label lying on a button does not block it.
    label->raycastTarget = false;
    label->outlineWidth = std::max(2.0f, e.fontSize * 0.06f);
    label->outlineColor = Engine::Color(0.05f, 0.07f, 0.15f, 0.85f);
    return label;
}

// The panel is looked up under name and the label's style under name + "Label". Of that second
// element only colour and font size count, because FillLabel stretches the text over the button;
// this is why callers pass a zero position and size. An empty label creates no text object.
Engine::UI::Button* ScreenWidgets::Button(const std::string& name, Engine::Transform* parent,
                                          const LayoutElement& builtIn, const std::string& label,
                                          const LayoutElement& labelStyle) {
    Image* image = Panel(name, parent, builtIn);
    auto* button = image->gameObject()->AddComponent<Engine::UI::Button>();
    if (!label.empty())
        FillLabel(image->transform(), ScreenLayout::Get().Element(name + "Label", labelStyle), label);
    return button;
}

// Returns the panel rather than root, so that content added by the caller is placed relative to
// the panel. The dim is created first, which puts it behind the panel. The size argument is only a
// default: the layout may override it, but the title's width is still worked out from the
// argument.
Engine::Transform* ScreenWidgets::PopupPanel(Engine::UI::RectTransform* root, const std::string& name,
                                             const std::string& title, Engine::Vector2 size) {
    const Engine::Color paper(0.97f, 0.95f, 0.9f, 1.0f);
    const Engine::Color ink(0.15f, 0.15f, 0.22f, 1.0f);
    RectTransform* dim = Stretch("Dim", root);
    dim->gameObject()->AddComponent<Image>()->SetColor(Engine::Color(0, 0, 0, 0.55f));
    Image* panel = Panel(name, root, At({0.5f, 0.5f}, {0, 0}, size, paper, 48, "UI/RoundedRect"));
    // Hangs from the panel's top edge, 80 units down, and leaves 40 units free on each side: a
    // panel 800 wide gets a title 720 wide.
    Text* heading = Label(name + "Title", panel->transform(),
                          At({0.5f, 1.0f}, {0, -80}, {size.x - 80, 100}, ink, 64), title);
    // Label gives every text a dark outline, which would only thicken dark ink on light paper.
    heading->outlineWidth = 0.0f;
    return panel->transform();
}

Engine::UI::Button* ScreenWidgets::PopupButton(const std::string& name, Engine::Transform* parent,
                                               Engine::Vector2 position, const std::string& label,
                                               Engine::Color color) {
    return Button(name, parent, At({0.5f, 0.5f}, position, {620, 120}, color, 48, "UI/RoundedRect"), label,
                  At({0.5f, 0.5f}, {0, 0}, {0, 0}, Engine::Color::white(), 50));
}

// The track carries the slider and is the part left to take touches; the fill and both knob pieces
// have theirs switched off. Only the placement of the element is used, as the track's colour and
// sprite are set here.
Engine::UI::Slider* ScreenWidgets::Slider(const std::string& name, Engine::Transform* parent,
                                          const LayoutElement& builtIn, Engine::Color fillColor) {
    // A rounded track, its fill, and a round knob a finger can find, riding on the fill's end.
    RectTransform* rect = Rect(name, parent, builtIn);
    auto* track = rect->gameObject()->AddComponent<Image>();
    track->SetColor(Engine::Color(0.8f, 0.8f, 0.85f, 1));
    track->SetSprite(SpriteLibrary::Get("UI/RoundedRect"));
    track->SetType(Image::Type::Sliced);
    auto* slider = rect->gameObject()->AddComponent<Engine::UI::Slider>();
    RectTransform* fill = Stretch("Fill", rect);
    auto* fillImage = fill->gameObject()->AddComponent<Image>();
    fillImage->SetColor(fillColor);
    fillImage->SetSprite(SpriteLibrary::Get("UI/RoundedRect"));
    fillImage->SetType(Image::Type::Sliced);
    fillImage->raycastTarget = false;
    slider->SetFillRect(fill);
    RectTransform* handleArea = Stretch("HandleArea", rect);
    // Read after the layout has been applied, so the knob follows a height given by the file. A
    // track 40 high gets a knob of 76 and a white face of 64, which leaves a dark rim 6 wide all
    // round.
    const float knob = rect->rect().height + 36.0f;
    LayoutElement knobAt =
        At({0.0f, 0.5f}, {0, 0}, {knob, knob}, Engine::Color(0.15f, 0.2f, 0.35f, 1), 48, "UI/Circle");
    knobAt.anchorMax = {0.0f, 0.5f};
    Image* rim = Panel(name + "Knob", handleArea, knobAt);
    rim->raycastTarget = false;
    RectTransform* handle = rim->rectTransform();
    Panel(name + "KnobFace", handle,
          At({0.5f, 0.5f}, {0, 0}, {knob - 12.0f, knob - 12.0f}, Engine::Color::white(), 48, "UI/Circle"))
        ->raycastTarget = false;
    slider->SetHandleRect(handle);
    return slider;
}

// Has no parent, so each call makes a separate root. A higher sortingOrder draws above a lower
// one.
Engine::GameObject* ScreenWidgets::Canvas(const std::string& name, int sortingOrder) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Engine::Vector2(1080.0f, 1920.0f);
    // Weighs width and height equally when the screen's shape differs from the 1080x1920
    // reference.
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<GraphicRaycaster>();
    return go;
}

// The text is looked up at the moment of the call and returned as a plain string, so a label built
// from it keeps no link to the key.
std::string ScreenWidgets::L(const std::string& key) {
    return Platform::PublisherSdk::PublisherSdk::Get().Localization().GetLocalizedText(key);
}

LayoutElement ScreenWidgets::At(Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                Engine::Color color, float fontSize, std::string sprite) {
    LayoutElement e;
    // One point serves as both anchors and the pivot, so position is measured from the parent's
    // edge to the same edge of the element. With anchor {0, 0.5} and position {40, 0} the left
    // edge lies 40 units inside the parent's left edge; at a right or top edge, inward offsets are
    // negative.
    e.anchorMin = e.anchorMax = e.pivot = anchor;
    e.position = position;
    e.size = size;
    e.color = color;
    e.fontSize = fontSize;
    e.sprite = std::move(sprite);
    return e;
}

}  // namespace Game::Content::Screens
