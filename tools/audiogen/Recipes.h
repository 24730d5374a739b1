#pragma once
// The individual recipes, grouped by where they are heard.

#include "Synth.h"

namespace AudioGen::Recipes {

// Interface and pickups (RecipesUi.cpp).
Sound Select1(Rng& rng);
Sound Collect1(Rng& rng);
Sound Collect2(Rng& rng);
Sound Collect3(Rng& rng);
Sound Cancel1(Rng& rng);
Sound Popup1(Rng& rng);
Sound Woosh1(Rng& rng);
Sound BalloonPop1(Rng& rng);
Sound Victory1(Rng& rng);
Sound Powerup2(Rng& rng);
Sound Cast1(Rng& rng);
Sound FlagPoleSpawn(Rng& rng);

// Hits, blasts and water (RecipesImpacts.cpp).
Sound Explosion1(Rng& rng);
Sound Explosion3(Rng& rng);
Sound Impact1(Rng& rng);
Sound Impact2(Rng& rng);
Sound Impact3(Rng& rng);
Sound Impact4(Rng& rng);
Sound Splash1(Rng& rng);
Sound Splash2(Rng& rng);
Sound PlaneLaunch(Rng& rng);
Sound RopeStretch(Rng& rng);

// Loops (RecipesLoops.cpp).
Sound Ambience(Rng& rng);
Sound Propeller(Rng& rng);
Sound Flying(Rng& rng);
Sound RocketPropulsion(Rng& rng);
Sound TierUpgradeCharge(Rng& rng);

}  // namespace AudioGen::Recipes
