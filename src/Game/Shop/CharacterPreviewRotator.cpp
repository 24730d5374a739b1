/*
 * Feeds the mouse into Step each frame, which tracks a drag and turns the pivot by the pointer's
 * horizontal move, then refreshes the fitter.
 */
#include "Game/Shop/CharacterPreviewRotator.h"

#include <algorithm>

#include "Game/Shop/PreviewCameraFitter.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Input.h"
#include "engine/Math/Quaternion.h"
#include "engine/Rendering/Screen.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"

namespace Game::Shop {

using Engine::Vector2;

// Moving right gives a negative angle: 540 px on a 1080 px wide screen at speed 200 is -100
// degrees. The floor of 1 avoids dividing by zero.
float CharacterPreviewRotator::TurnDegrees(float dx, float screenWidth, float speed) {
    return -dx / std::max(screenWidth, 1.0f) * speed;
}

void CharacterPreviewRotator::Update() {
    const Engine::Vector3 mouse = Engine::Input::mousePosition();
    Step(Engine::Input::GetMouseButtonDown(0), Engine::Input::GetMouseButton(0),
         Engine::Input::GetMouseButtonUp(0), Vector2(mouse.x, mouse.y));
}

void CharacterPreviewRotator::Step(bool down, bool held, bool up, Vector2 position) {
    if (down) {
        auto* rect = GetComponent<Engine::UI::RectTransform>();
        _dragging =
            rect != nullptr && Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(rect, position);
        _dragStartPos = position;
    }
    // Checked after the press, so a press and release in one frame leaves no drag behind.
    if (up) _dragging = false;
    if (!_dragging || !held) return;
    const float dx = position.x - _dragStartPos.x;
    // Moves along with the pointer, so each step turns by that frame's movement only.
    _dragStartPos = position;
    if (dx == 0.0f) return;
    // The new turn multiplies from the left, which keeps the axis vertical in the world however
    // the pivot is tilted.
    if (auto* p = pivot.get())
        p->SetRotation(
            Engine::Quaternion::AngleAxis(TurnDegrees(dx, static_cast<float>(Engine::Screen::width()), speed),
                                          Engine::Vector3::up()) *
            p->rotation());
    if (auto* f = fitter.get()) f->Refresh();
}

}  // namespace Game::Shop
