#pragma once
// Stand-in for the power bar's animation player (named clips, a default one) until its clips are
// authored for the engine animator: it records what was asked of it, so the power bar and the
// pop-up can be used and checked. The images and buttons are the engine UI's.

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

}  // namespace Game::qmr::Seams
