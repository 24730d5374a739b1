#pragma once
// Keeps a panel inside the screen's safe area (clear of notches and rounded corners, and
// optionally of the on-screen keyboard) by setting its anchors to the safe area in screen
// fractions, whenever the area, the screen size or the orientation changes. Manual anchor changes
// stay while nothing changes.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Rect.h"
#include "engine/UI/RectTransform.h"

namespace Halvorn::UIFramework::Utils {

enum class ScreenOrientation { AutoRotation = 0, Portrait, Landscape };

class SafeArea : public Engine::Clonable<SafeArea, Engine::Behaviour> {
public:
    enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };

    /// The rectangle whose anchors are set (the component's own, taken when it is created).
    Engine::Ref<Engine::UI::RectTransform> Panel;
    bool ConformX = true;
    bool ConformY = true;
    /// Set only the lower-left anchor (the panel reaches under a notch at the top).
    bool IgnoreTopSafeArea = false;
    bool considerTouchScreenKeyboard = false;
    bool Logging = false;
    Engine::Rect LastSafeArea;
    int LastScreenWidth = 0;
    int LastScreenHeight = 0;
    ScreenOrientation LastOrientation = ScreenOrientation::AutoRotation;
    /// Editor-only device simulation; not used by the running game.
    static inline SimDevice Sim = SimDevice::None;

    /// The orientation of the current screen.
    static ScreenOrientation CurrentOrientation();
    /// Re-applies when the area, size or orientation changed.
    void Refresh();

protected:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    Engine::Rect GetSafeArea() const;
    void ApplySafeArea(Engine::Rect r);
};

}  // namespace Halvorn::UIFramework::Utils
