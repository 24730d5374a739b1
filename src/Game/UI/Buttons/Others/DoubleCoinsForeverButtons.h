#pragma once
// The two buttons of the double-coins-forever offer; each press raises its class's onPressed:
//   PermanentDoubleCoinsOfferWindowGoButton   the strip's go button: the purchase canvas shows
//   CloseBuyDoubleCoinsForeverCanvasButton    the purchase canvas hides

#include "Game/UI/Buttons/Others/PressEventButton.h"

namespace Game::UI::Buttons::Others {

class PermanentDoubleCoinsOfferWindowGoButton
    : public PressEventButton<PermanentDoubleCoinsOfferWindowGoButton> {};
class CloseBuyDoubleCoinsForeverCanvasButton
    : public PressEventButton<CloseBuyDoubleCoinsForeverCanvasButton> {};

}  // namespace Game::UI::Buttons::Others
