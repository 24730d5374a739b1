/*
 * Compares the screen's safe area and orientation with the stored ones at each update and fits
 * again only when one differs. A fit sets the rectangle's anchors, passes full-screen offsets to
 * the ignorers below through a temporary copy of the reference, and stores the values it used for
 * the next comparison.
 */
#include "Game/UI/SafeAreas/SafeArea.h"

#include "Game/UI/SafeAreas/SafeAreaIgnorer.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Screen.h"

namespace Game::UI::SafeAreas {

void SafeArea::OnCloned(const Engine::CloneMap& map) {
    map.Remap(canvas);
    map.Remap(rectTransform);
    map.Remap(fullScreenReference);
}

bool SafeArea::SafeAreaNeedsUpdate() const {
    const Engine::Rect s = Engine::Screen::safeArea();
    return Halvorn::UIFramework::Utils::SafeArea::CurrentOrientation() != currentScreenOrientation ||
           s.x != currentSafeAreaRect.x || s.y != currentSafeAreaRect.y ||
           s.width != currentSafeAreaRect.width || s.height != currentSafeAreaRect.height;
}

void SafeArea::Update() {
    if (SafeAreaNeedsUpdate()) UpdateSafeArea();
}

void SafeArea::UpdateSafeArea() {
    const Engine::Rect s = Engine::Screen::safeArea();
    Engine::UI::RectTransform* rt = rectTransform.get();
    const Engine::UI::Canvas* c = canvas.get();
    const Engine::Rect pixels = c != nullptr
                                    ? c->pixelRect()
                                    : Engine::Rect(0.0f, 0.0f, static_cast<float>(Engine::Screen::width()),
                                                   static_cast<float>(Engine::Screen::height()));
    if (rt != nullptr && pixels.width > 0.0f && pixels.height > 0.0f) {
        // A canvas of 1000 x 2000 pixels with a safe area at (0, 100) sized 1000 x 1800 gives the
        // anchors (0, 0.05) and (1, 0.95). The size check above keeps a zero out of the divisions.
        rt->SetAnchors({s.x / pixels.width, s.y / pixels.height},
                       {(s.x + s.width) / pixels.width, (s.y + s.height) / pixels.height});
    }
    std::vector<SafeAreaIgnorer*> ignorers = gameObject()->GetComponentsInChildren<SafeAreaIgnorer>(true);
    if (!ignorers.empty() && fullScreenReference) {
        Engine::UI::RectTransform* reference = fullScreenReference.get();
        Engine::GameObject* copy =
            Engine::Object::Instantiate(reference->gameObject(), reference->parent(), false);
        if (copy != nullptr) {
            // Done after the anchors are set, so that the copy's offsets come from the new fit and
            // not the previous one.
            copy->transform()->SetParent(transform(), true);
            auto* copyRect = Engine::UI::RectTransform::Cast(copy->transform());
            for (SafeAreaIgnorer* ignorer : ignorers) ignorer->UpdateRectTransform(copyRect);
            // The copy serves only to be measured; left alive, one more would pile up with each
            // fit.
            Engine::Object::DestroyImmediate(copy);
        }
    }
    currentScreenOrientation = Halvorn::UIFramework::Utils::SafeArea::CurrentOrientation();
    currentSafeAreaRect = s;
}

}  // namespace Game::UI::SafeAreas
