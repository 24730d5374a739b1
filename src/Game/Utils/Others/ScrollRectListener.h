#pragma once
// The interface screens name the scroll-view relay ScrollRectListener; it is one class.

#include "Game/Utils/Others/ScrollViewListener.h"

namespace Game::Utils::Others {

using ScrollRectListener = ScrollViewListener;

}  // namespace Game::Utils::Others
