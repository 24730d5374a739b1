#pragma once
// DistanceCounterLabel: the plane's distance label. Its object follows a target (the plane's main
// body) at a world offset until the follower is switched off (the crash sequence moves it onto
// the flag pole); its position is what the flight distance is measured from. The text is drawn by
// a screen text of the level canvas.

#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"

namespace Engine::UI {
class Text;
}

namespace Game::UI::WorldSpaceUIHolders {

class DistanceCounterLabel : public Engine::Behaviour {
public:
    /// What the label follows (world space); none stops following.
    Engine::Ref<Engine::Transform> followTarget;
    /// World offset from the target, metres.
    Engine::Vector3 offset{0.0f, 2.0f, 0.0f};
    bool followEnabled = true;
    Engine::Ref<Engine::UI::Text> text;

    /// Makes the text visible.
    void Show();
    void Hide();
    /// "<metres> m".
    void SetDistance(int metres);
    void SetText(const std::string& value);
    bool shown() const { return _shown; }

protected:
    void LateUpdate() override;

private:
    bool _shown = false;
    int _lastMetres = -1;
};

}  // namespace Game::UI::WorldSpaceUIHolders
