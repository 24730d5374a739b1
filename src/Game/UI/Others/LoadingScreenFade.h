#pragma once
// LoadingScreenFade: the loading artwork appears only once the iris has nearly closed over the
// level, and goes as it opens, so the iris itself stays visible.

#include <algorithm>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::UI::Others {

class LoadingScreenFade : public Engine::Clonable<LoadingScreenFade, Engine::Behaviour> {
public:
    /// The iris hole, whose scale falls to 0 as it closes.
    Engine::Ref<Engine::Transform> hole;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;

    /// The artwork's alpha for a hole scale (opaque under a tenth of the screen).
    static float AlphaFor(float holeScale) {
        return std::clamp(1.0f - (holeScale - 0.1f) * 5.0f, 0.0f, 1.0f);
    }

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(hole);
        map.Remap(canvasGroup);
    }

protected:
    void LateUpdate() override {
        const Engine::Transform* h = hole.get();
        Engine::UI::CanvasGroup* group = canvasGroup.get();
        if (h == nullptr || group == nullptr) return;
        group->SetAlpha(AlphaFor(h->localScale().x));
    }
};

}  // namespace Game::UI::Others
