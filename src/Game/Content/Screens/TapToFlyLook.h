#pragma once
// TapToFlyLook: dresses the level's tap-to-fly button as the upgrade screen's call to play: a
// raised green plate with a darker lip, a bold caption in the player's language that shrinks to
// fit, and the breathing TapToFlyText that fades it for the launch and the tier sequences.

namespace Game::Content::Levels {
class LevelSceneReferences;
}

namespace Game::Content::Screens {

class TapToFlyLook {
public:
    /// Nothing when the level has no gameplay handler or tap-to-fly button.
    static void Dress(Levels::LevelSceneReferences& references);
};

}  // namespace Game::Content::Screens
