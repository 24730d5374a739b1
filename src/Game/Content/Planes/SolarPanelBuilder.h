#pragma once
// SolarPanelBuilder: turns the drawn shapes of one name into solar panels. Each gets a trigger of
// its own size on the body it sits on (so it feels the light areas it flies through), the contact
// relay, and a SolarPanel that glows blue and pushes the plane on while it flies in light.

#include <string>

#include "Game/Content/Planes/PlaneTemplateBuilder.h"

namespace Game::Content::Planes {

class SolarPanelBuilder {
public:
    /// Returns the number of panels made; none of that name is logged.
    static int Attach(const PlaneParts& parts, const std::string& shapeName);
};

}  // namespace Game::Content::Planes
