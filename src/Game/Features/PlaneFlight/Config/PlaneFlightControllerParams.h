#pragma once
// One complete flight tuning set. Every group exists by default with its record defaults (mostly 0,
// so a set that leaves a key out gets that default, not the controller's); a group given as null in
// JSON is absent and leaves the controller's values for it untouched.

#include <optional>

#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerDrag.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerEngines.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerHorizontalInput.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerLift.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerPitchEnergyExchange.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerStabilization.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerStall.h"

namespace Game::Features::PlaneFlight::Config {

struct PlaneFlightControllerParams {
    bool FixedRotation = false;
    bool IndividualParts = false;
    float ZRotSpeed = 0.0f;
    float XRotSpeed = 0.0f;
    float LiftMult = 0.0f;
    float DragMult = 0.0f;
    float AngleOfAttackOffsetDegrees = 0.0f;
    std::optional<PlaneFlightControllerLift> Lift = PlaneFlightControllerLift{};
    std::optional<PlaneFlightControllerDrag> Drag = PlaneFlightControllerDrag{};
    std::optional<PlaneFlightControllerStall> Stalling = PlaneFlightControllerStall{};
    std::optional<PlaneFlightControllerEngines> Engines = PlaneFlightControllerEngines{};
    std::optional<PlaneFlightControllerStabilization> Stabilization = PlaneFlightControllerStabilization{};
    std::optional<PlaneFlightControllerHorizontalInput> HorizontalInput =
        PlaneFlightControllerHorizontalInput{};
    std::optional<PlaneFlightControllerPitchEnergyExchange> PitchEnergyExchange =
        PlaneFlightControllerPitchEnergyExchange{};

    static void Fields(auto& self, auto& v) {
        v("FixedRotation", self.FixedRotation);
        v("IndividualParts", self.IndividualParts);
        v("ZRotSpeed", self.ZRotSpeed);
        v("XRotSpeed", self.XRotSpeed);
        v("LiftMult", self.LiftMult);
        v("DragMult", self.DragMult);
        v("AngleOfAttackOffsetDegrees", self.AngleOfAttackOffsetDegrees);
        v("Lift", self.Lift);
        v("Drag", self.Drag);
        v("Stalling", self.Stalling);
        v("Engines", self.Engines);
        v("Stabilization", self.Stabilization);
        v("HorizontalInput", self.HorizontalInput);
        v("PitchEnergyExchange", self.PitchEnergyExchange);
    }
};

}  // namespace Game::Features::PlaneFlight::Config
