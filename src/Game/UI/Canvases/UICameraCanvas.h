#pragma once
// UICameraCanvas: marks a canvas that draws through the interface camera (a world-space label, a
// camera canvas). It announces itself once when it wakes; the UICamera in the scene answers by
// making its camera the canvas's world camera. Without one the canvas draws through the main
// camera.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Canvas.h"

namespace Game::UI::Canvases {

class UICameraCanvas : public Engine::Clonable<UICameraCanvas, Engine::Behaviour> {
public:
    /// Raised from Awake with the new canvas.
    static inline Engine::Event<UICameraCanvas*> onCreated;

    Engine::Ref<Engine::UI::Canvas> canvas;

    void OnCloned(const Engine::CloneMap& map) override { map.Remap(canvas); }

protected:
    void Awake() override;
};

}  // namespace Game::UI::Canvases
