#pragma once
// A data asset holding one animation curve (the popup slide curves of the UI settings).

#include "engine/Math/AnimationCurve.h"

namespace Halvorn::UIFramework {

struct ScriptableCurve {
    Engine::AnimationCurve Curve;
};

}  // namespace Halvorn::UIFramework
