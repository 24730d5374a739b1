#pragma once
// LoadingScreensBuilder: the loading artworks over the closed iris of a scene change, picked by the
// loading-screens A/B record: 0 the plane on a night sky with an engine tip, 1 a coin pile on deep
// green with a gates tip. Names "LoadingScreen*" in the authored layout.

namespace Game::Managers::Transitions {
class Transition;
}

namespace Game::Content::Screens {

class LoadingScreensBuilder {
public:
    static void Build(Managers::Transitions::Transition& transition);
};

}  // namespace Game::Content::Screens
