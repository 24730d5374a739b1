/*
 * Builds the lantern gauge from a dark frame with a fill image and a text label as its children,
 * then puts an EventProgressBar on the frame and gives it both to update.
 */
#include "Game/Content/Levels/EventProgressBarBuilder.h"

#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Objects/Collectables/EventProgressBar.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Levels {

using Screens::ScreenWidgets;

EventProgressBar* EventProgressBarBuilder::Build(Engine::Transform* canvas) {
    const Engine::Color back(0.12f, 0.1f, 0.16f, 0.8f);
    const Engine::Color lantern(1.0f, 0.5f, 0.25f, 1.0f);
    Engine::UI::Image* frame = ScreenWidgets::Panel(
        "EventProgressBar", canvas, ScreenWidgets::At({0.0f, 0.5f}, {170, 360}, {300, 56}, back));
    // 12 smaller than the frame each way, which leaves a border of 6 all round.
    Engine::UI::Image* fill = ScreenWidgets::Panel(
        "Fill", frame->transform(), ScreenWidgets::At({0.5f, 0.5f}, {0, 0}, {288, 44}, lantern));
    // The fill amount only has an effect on an image of type Filled; it starts at 0, matching the
    // label's "0".
    fill->SetType(Engine::UI::Image::Type::Filled);
    fill->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    Engine::UI::Text* label = ScreenWidgets::Label(
        "Amount", frame->transform(),
        ScreenWidgets::At({0.5f, 0.5f}, {0, 0}, {300, 56}, Engine::Color::white(), 36), "0");
    auto* bar = frame->gameObject()->AddComponent<EventProgressBar>();
    bar->collectableAmount = label;
    bar->progressionBar = fill;
    // Makes the label show the needed amount beside the count, as in "2/10".
    bar->showNeededAmountinText = true;
    return bar;
}

}  // namespace Game::Content::Levels
