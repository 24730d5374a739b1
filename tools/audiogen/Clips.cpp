/*
 * Ties each clip name to the function that synthesises it and to a flag saying whether it loops.
 * The table is built on the first call and then shared by reference, so callers must not expect a
 * copy of their own.
 */
#include "Clips.h"

#include "Recipes.h"

namespace AudioGen {

const std::vector<ClipRecipe>& AllClips() {
    using namespace Recipes;
    // Initialised once, even with several threads calling. A new clip needs its function declared
    // in Recipes.h and a row here; only the five continuous sounds at the end are marked as loops.
    static const std::vector<ClipRecipe> clips = {
        {"Select1", false, Select1},
        {"Collect1", false, Collect1},
        {"Collect2", false, Collect2},
        {"Collect3", false, Collect3},
        {"Cancel1", false, Cancel1},
        {"Popup1", false, Popup1},
        {"Woosh1", false, Woosh1},
        {"BalloonPop1", false, BalloonPop1},
        {"Victory1", false, Victory1},
        {"Powerup2", false, Powerup2},
        {"Cast1", false, Cast1},
        {"FlagPoleSpawn", false, FlagPoleSpawn},
        {"Explosion1", false, Explosion1},
        {"Explosion3", false, Explosion3},
        {"Impact1", false, Impact1},
        {"Impact2", false, Impact2},
        {"Impact3", false, Impact3},
        {"Impact4", false, Impact4},
        {"Splash1", false, Splash1},
        {"Splash2", false, Splash2},
        {"PlaneLaunch", false, PlaneLaunch},
        {"RopeStretch", false, RopeStretch},
        {"Ambience", true, Ambience},
        {"Propeller", true, Propeller},
        {"Flying", true, Flying},
        {"RocketPropulsion", true, RocketPropulsion},
        {"TierUpgradeCharge", true, TierUpgradeCharge},
    };
    return clips;
}

}  // namespace AudioGen
