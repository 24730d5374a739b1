#pragma once

#include <string>
#include <utility>

#include "engine/Core/Behaviour.h"

namespace Game::UI::Hangar {

/// One snap point of the hangar's scroll view: the hangar plane template of one level, or none
/// for the trailing point.
class PlaneScrollerPoint : public Engine::Behaviour {
public:
    std::string hangarPlane;

    void Setup(std::string hangarPlaneTemplate) { hangarPlane = std::move(hangarPlaneTemplate); }
    bool HasTemplate() const { return !hangarPlane.empty(); }
};

}  // namespace Game::UI::Hangar
