/*
 * Polls the screen state and turns the safe area, in pixels, into panel anchors, in fractions of
 * the screen. Awake finds the panel and applies once; after that Refresh compares each reading
 * with the stored one and calls ApplySafeArea only on a difference.
 */
#include "Halvorn/UIFramework/Utils/SafeArea.h"

#include <cstdio>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Screen.h"
#include "engine/UI/TouchScreenKeyboard.h"

namespace Halvorn::UIFramework::Utils {

ScreenOrientation SafeArea::CurrentOrientation() {
    return Engine::Screen::height() >= Engine::Screen::width() ? ScreenOrientation::Portrait
                                                               : ScreenOrientation::Landscape;
}

void SafeArea::Awake() {
    Panel = Engine::UI::RectTransform::Cast(transform());
    if (!Panel) {
        Engine::Debug::LogError("Cannot apply safe area - no RectTransform found on " + gameObject()->name(),
                                this);
        Engine::Object::Destroy(gameObject());
        return;
    }
    Refresh();
}

// The keyboard takes its height from the bottom while the top edge stays put: y=0, height=2000
// with a keyboard of 800 becomes y=800, height=1200.
Engine::Rect SafeArea::GetSafeArea() const {
    Engine::Rect area = Engine::Screen::safeArea();
    if (considerTouchScreenKeyboard && Engine::UI::TouchScreenKeyboard::visible()) {
        const float keyboard = Engine::UI::TouchScreenKeyboard::area().height;
        area.height -= keyboard;
        area.y += keyboard;
    }
    return area;
}

void SafeArea::Refresh() {
    if (!Panel) return;
    const Engine::Rect area = GetSafeArea();
    const int w = Engine::Screen::width();
    const int h = Engine::Screen::height();
    const ScreenOrientation orientation = CurrentOrientation();
    const bool same = area.x == LastSafeArea.x && area.y == LastSafeArea.y &&
                      area.width == LastSafeArea.width && area.height == LastSafeArea.height;
    // The first call always gets past this test, because LastOrientation starts as AutoRotation,
    // which CurrentOrientation never returns.
    if (same && w == LastScreenWidth && h == LastScreenHeight && orientation == LastOrientation) return;
    LastScreenWidth = w;
    LastScreenHeight = h;
    LastOrientation = orientation;
    ApplySafeArea(area);
}

void SafeArea::ApplySafeArea(Engine::Rect r) {
    // Stored before the axis overrides below, since Refresh compares against the unmodified area.
    // Storing the adjusted one could make every frame look like a change.
    LastSafeArea = r;
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    // An axis that does not conform spans the full screen, giving anchors 0 and 1.
    if (!ConformX) {
        r.x = 0.0f;
        r.width = w;
    }
    if (!ConformY) {
        r.y = 0.0f;
        r.height = h;
    }
    Engine::UI::RectTransform* panel = Panel.get();
    if (w >= 1.0f && h >= 1.0f && panel != nullptr) {
        // On a 1000x2000 screen, an area with y=100 and height=1800 gives vertical anchors 0.05
        // and 0.95.
        const Engine::Vector2 min(r.x / w, r.y / h);
        const Engine::Vector2 max((r.x + r.width) / w, (r.y + r.height) / h);
        // A negative fraction leaves both anchors as they were, yet the area still counts as
        // applied, so it is not retried until something changes.
        if (min.x >= 0.0f && min.y >= 0.0f && max.x >= 0.0f && max.y >= 0.0f) {
            panel->SetAnchorMin(min);
            if (!IgnoreTopSafeArea) panel->SetAnchorMax(max);
        }
    }
    if (Logging) {
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "New safe area applied to %s: x=%g, y=%g, w=%g, h=%g on full extents w=%d, h=%d",
                      gameObject()->name().c_str(), r.x, r.y, r.width, r.height, Engine::Screen::width(),
                      Engine::Screen::height());
        Engine::Debug::Log(buf, this);
    }
}

}  // namespace Halvorn::UIFramework::Utils
