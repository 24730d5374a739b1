#pragma once
// Small layout shorthands the meta-screen builders share.

#include "Game/Content/Screens/ScreenLayout.h"

namespace Game::Content::Meta {

class MetaWidgets {
public:
    /// An element stretched over its parent, in a colour.
    static Screens::LayoutElement StretchElement(Engine::Color color) {
        Screens::LayoutElement e;
        e.anchorMin = {0.0f, 0.0f};
        e.anchorMax = {1.0f, 1.0f};
        e.size = {0.0f, 0.0f};
        e.color = color;
        return e;
    }
};

}  // namespace Game::Content::Meta
