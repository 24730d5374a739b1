#pragma once
// UIConfettiBurst: paper bits thrown up from the object's point each time it is switched on,
// falling back under gravity, spinning and fading out, drawn as interface images (in canvas
// units, on real time so a paused game still celebrates).

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"

namespace Engine::UI {
class Image;
}

namespace Game::Content::Screens {

class UIConfettiBurst : public Engine::Clonable<UIConfettiBurst, Engine::Behaviour> {
public:
    int pieces = 60;
    float seconds = 2.2f;
    /// Canvas units per second squared (down).
    float gravity = 2200.0f;
    unsigned seed = 7;

    /// Where a bit thrown at velocity is after t seconds.
    static Engine::Vector2 PositionAt(Engine::Vector2 velocity, float gravity, float t);
    /// The bits' alpha t seconds into a burst of the given length: full, then gone over its last 0.5 s.
    static float AlphaAt(float t, float seconds);
    bool playing() const { return _time >= 0.0f; }
    int visiblePieces() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Piece {
        Engine::Ref<Engine::UI::Image> image;
        Engine::Vector2 velocity;
        float spin = 0.0f;
    };
    void Restart();

    std::vector<Piece> _pieces;
    float _time = -1.0f;
};

}  // namespace Game::Content::Screens
