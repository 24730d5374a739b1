#pragma once
// Stand-ins for the animation player and the image of the interface until the engine's UI and
// animator land: they record what was asked of them, so the power bar and the pop-up can be used
// and checked now. Each is one place to replace.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

namespace Game::qmr::Seams {

/// An animation player with named clips and a default one.
class AnimationPlayer : public Engine::Clonable<AnimationPlayer, Engine::Component> {
public:
    /// Plays the default clip.
    void Play() { Play(defaultClip); }
    void Play(const std::string& clip) {
        playing = true;
        lastPlayedClip = clip;
        ++playCount;
    }
    void Stop() { playing = false; }

    std::string defaultClip = "Default";
    bool playing = false;
    std::string lastPlayedClip;
    int playCount = 0;
};

/// An image showing one picture, named by its sprite id.
class UIImage : public Engine::Clonable<UIImage, Engine::Component> {
public:
    std::string sprite;
};

/// A clickable button.
class UIButton : public Engine::Clonable<UIButton, Engine::Component> {
public:
    Engine::Event<> onClick;
    void Click() { onClick.Invoke(); }
};

}  // namespace Game::qmr::Seams
