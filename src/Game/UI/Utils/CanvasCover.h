#pragma once
// CanvasCover: makes its canvas a full screen of its own. While enabled, every other enabled root
// canvas of a lower sorting order is switched off (nothing of them shows through a window left
// open for a camera, nor takes a tap); when disabled those it switched off come back. Canvases
// above it (popups, system messages) are left alone.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class Canvas;
}

namespace Game::UI::Utils {

class CanvasCover : public Engine::Behaviour {
public:
    /// The canvases switched off by this cover right now.
    const std::vector<Engine::Ref<Engine::UI::Canvas>>& covered() const { return _covered; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Engine::Ref<Engine::UI::Canvas>> _covered;
};

}  // namespace Game::UI::Utils
