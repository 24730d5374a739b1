#pragma once
// UniverseMarker: one universe's marker above the map's pages. The marker of the page in view is
// in big mode (a triangle and a large title); the others show a circle and a small, dimmer title.

#include <memory>

#include "Game/Core/GameBehaviour.h"
#include "Game/Data/UniverseData.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI

namespace Game::UI::Others {

class UniverseMarker : public Core::GameBehaviour {
public:
    static constexpr float SmallTitleAlpha = 0.75f;

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Image> circle;
    Engine::Ref<Engine::GameObject> triangle;
    Engine::Ref<Engine::Transform> smallUniverseTitleTextPoint;
    Engine::Ref<Engine::Transform> bigUniverseTitleTextPoint;
    Engine::Ref<Engine::UI::Text> universeTitleText;
    std::shared_ptr<Data::UniverseData> universeData;
    int universeNumber = 0;

    /// Shows "UNIVERSE {number}".
    void Setup(std::shared_ptr<Data::UniverseData> universe, int number);
    void ToggleBigMode(bool on, float seconds);
    /// Fades the marker to 1 or 0.
    void ToggleShow(bool on, float seconds);
    bool bigMode() const { return _bigMode; }

private:
    bool _bigMode = false;
};

}  // namespace Game::UI::Others
