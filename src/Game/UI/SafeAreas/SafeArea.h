#pragma once
// Fits a rectangle to the screen's safe area (notches, rounded corners) in fractions of the
// canvas's pixel size, and lets the SafeAreaIgnorer descendants stretch over the whole screen by
// copying the offsets of a full-screen reference rectangle. Re-fits when the orientation or the
// safe area changes.

#include "Game/Core/GameBehaviour.h"
#include "Halvorn/UIFramework/Utils/SafeArea.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Rect.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace Game::UI::SafeAreas {

class SafeArea : public Engine::Clonable<SafeArea, Core::GameBehaviour> {
public:
    /// The canvas whose pixel rectangle is the reference.
    Engine::Ref<Engine::UI::Canvas> canvas;
    /// The rectangle it fits.
    Engine::Ref<Engine::UI::RectTransform> rectTransform;
    /// A full-screen rectangle used as a template for the ignorers.
    Engine::Ref<Engine::UI::RectTransform> fullScreenReference;
    Halvorn::UIFramework::Utils::ScreenOrientation currentScreenOrientation =
        Halvorn::UIFramework::Utils::ScreenOrientation::AutoRotation;
    Engine::Rect currentSafeAreaRect;

    void Setup() { UpdateSafeArea(); }
    bool SafeAreaNeedsUpdate() const;
    void UpdateSafeArea();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override { UpdateSafeArea(); }
    void Update() override;
};

}  // namespace Game::UI::SafeAreas
