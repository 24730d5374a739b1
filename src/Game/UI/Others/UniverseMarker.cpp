/*
 * Presents one universe as a marker with two looks, and animates between them by scaling the
 * circle and the triangle in opposite directions while the title travels to the anchor of the
 * chosen look. Showing and hiding works separately, through the alpha of the whole group.
 */
#include "Game/UI/Others/UniverseMarker.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Game::UI::Others {

using Engine::Tweening::Ease;
using Engine::Tweening::Tweens;

void UniverseMarker::Setup(std::shared_ptr<Data::UniverseData> universe, int number) {
    universeData = std::move(universe);
    universeNumber = number;
    if (auto* title = universeTitleText.get()) title->SetText("UNIVERSE " + std::to_string(number));
}

void UniverseMarker::ToggleBigMode(bool on, float seconds) {
    _bigMode = on;
    if (auto* c = circle.get()) Tweens::Scale(c->transform(), on ? 0.0f : 1.0f, seconds);
    if (auto* t = triangle.get()) Tweens::Scale(t->transform(), on ? 1.0f : 0.0f, seconds);
    Engine::UI::Text* title = universeTitleText.get();
    if (title == nullptr) return;
    Engine::Transform* point = on ? bigUniverseTitleTextPoint.get() : smallUniverseTitleTextPoint.get();
    if (point != nullptr) {
        // The title changes parent first, so that local zero in the move below means the new
        // anchor.
        title->transform()->SetParent(point, true);
        Tweens::LocalMove(title->transform(), Engine::Vector3::zero(), seconds).SetEase(Ease::InOutSine);
        Tweens::Scale(title->transform(), 1.0f, seconds).SetEase(Ease::InOutSine);
    }
    // The title fades even when the anchor is unset: to full alpha in big mode, to 0.75 otherwise.
    Tweens::Fade(title, on ? 1.0f : SmallTitleAlpha, seconds);
}

void UniverseMarker::ToggleShow(bool on, float seconds) {
    if (auto* group = canvasGroup.get()) Tweens::Fade(group, on ? 1.0f : 0.0f, seconds);
}

}  // namespace Game::UI::Others
