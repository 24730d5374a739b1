/*
 * Builds the hand from five rounded panels measured in hundredths of the requested height, so one
 * set of proportions serves each size. The panels sit in a stretched child of the returned
 * rectangle, which lets a caller place the outer one and animate the inner one separately. Callers
 * position, animate and hide the result themselves.
 */
#include "Game/Content/Tutorials/TutorialWidgets.h"

#include "Game/Content/Screens/ScreenWidgets.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Tutorials {

using Engine::Color;
using W = Screens::ScreenWidgets;

namespace {
const Color kSkin(1.0f, 0.86f, 0.72f, 1.0f);
const Color kOutline(0.25f, 0.16f, 0.12f, 1.0f);
const Color kCuff(0.2f, 0.5f, 0.95f, 1.0f);

void Part(const std::string& name, Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
          Color color) {
    Engine::UI::Image* image =
        W::Panel(name, parent, W::At({0.5f, 1.0f}, position, size, color, 48.0f, "UI/RoundedRect"));
    // The hand lies over the thing it points at, so its panels must let touches through.
    image->raycastTarget = false;
}
}  // namespace

Engine::UI::RectTransform* TutorialWidgets::Hand(const std::string& name, Engine::Transform* parent,
                                                 float height) {
    Engine::UI::RectTransform* hand =
        W::Rect(name, parent, W::At({0.5f, 0.5f}, {0, 0}, {height * 0.7f, height}));
    hand->SetPivot({0.5f, 1.0f});
    const float u = height / 100.0f;
    // BuildSpotlight animates this shape through GetChild(0), so it must stay the hand's first
    // child.
    Engine::UI::RectTransform* shape = W::Stretch(name + "Shape", hand);
    Engine::Transform* t = shape;
    // Outline first, then the skin over it: finger, palm with its folded fingers, the cuff.
    Part(name + "FingerOutline", t, {0, 2 * u}, {26 * u, 54 * u}, kOutline);
    Part(name + "PalmOutline", t, {4 * u, -34 * u}, {62 * u, 50 * u}, kOutline);
    // Both outlines come before either skin part, because the palm outline overlaps the finger and
    // would draw a line across it. Each outline is 6u larger both ways; at height 150, u is 1.5
    // and the finger is 30 by 72.
    Part(name + "Finger", t, {0, -1 * u}, {20 * u, 48 * u}, kSkin);
    Part(name + "Palm", t, {4 * u, -37 * u}, {56 * u, 44 * u}, kSkin);
    Part(name + "Cuff", t, {4 * u, -80 * u}, {50 * u, 18 * u}, kCuff);
    return hand;
}

Engine::UI::Text* TutorialWidgets::Hint(const std::string& name, Engine::Transform* parent, float y,
                                        const std::string& text) {
    Engine::UI::Text* label = W::Label(
        name, parent, W::At({0.5f, 0.5f}, {0, y}, {900, 120}, Color(1.0f, 0.85f, 0.2f, 1.0f), 72.0f), text);
    label->outlineWidth = 6.0f;
    return label;
}

}  // namespace Game::Content::Tutorials
