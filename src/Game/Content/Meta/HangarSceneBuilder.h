#pragma once
// HangarSceneBuilder: the "Hangar" scene and the hangar-plane templates the levels name.
//   Sun, Main Camera, floor and walls    a lit hangar; the camera looks at the plane in front
//   Turntable                            HangarRotationPivotUpdater; pivots 12 degrees apart
//                                        (HangarPlanesCreator), each plane TurntableRadius out
//   HangarCanvas                         the invisible swipe area (HangarPlaneScroller), the
//                                        plane's name, the play button (Replay / Continue),
//                                        arrows, back button; the simple view's current plane
//                                        card or the skin shop (SkinShopConfig)
//   the level screens' top and navigation bars
// Hangar-plane templates ("Hangar/Savanna_Plane" ...): a still copy of a plane of the tiers
// (physics and behaviours off), one of the plane catalogue's planes in turn by level.

#include <string>

namespace Engine {
class GameObject;
}
namespace Game::Content::Levels {
class LevelSceneReferences;
}

namespace Game::Content::Meta {

class HangarSceneBuilder {
public:
    static constexpr const char* SceneName = "Hangar";
    static constexpr const char* PivotTemplate = "Hangar/Pivot";
    static constexpr const char* PointTemplate = "Hangar/ScrollerPoint";
    static constexpr float TurntableRadius = 22.0f;

    /// The hangar-plane templates of every catalogued level, the pivot and point templates
    /// (idempotent).
    static void RegisterTemplates();
    static void Build();
    /// On a level's home screen: the navigation bar's hangar buttons while the hangar is on,
    /// and during a replay from the hangar the way back (HangarUIABHandler).
    static void BuildLevelHomeElements(Levels::LevelSceneReferences& references);
    /// A still copy of plane template under a new "HangarPlane" root: every behaviour
    /// (physics, flight, effects) switched off, the drawn parts kept; it wears the selected skin
    /// of skinSet (a level's "planeSkinData") when that set is loaded.
    static Engine::GameObject* BuildDisplayPlane(const std::string& planeTemplate,
                                                 const std::string& skinSet = {});
};

}  // namespace Game::Content::Meta
