#pragma once
// Marks a descendant of a SafeArea that should cover the whole screen: the safe area hands it
// the offsets of a full-screen reference placed under it.

#include "Game/Core/GameBehaviour.h"
#include "engine/UI/RectTransform.h"

namespace Game::UI::SafeAreas {

class SafeAreaIgnorer : public Engine::Clonable<SafeAreaIgnorer, Core::GameBehaviour> {
public:
    /// Takes the clone's lower-left and upper-right offsets.
    void UpdateRectTransform(Engine::UI::RectTransform* fullScreenReferenceCloneRectTransform);
};

}  // namespace Game::UI::SafeAreas
