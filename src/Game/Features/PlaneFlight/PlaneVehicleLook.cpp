// The plane's look: the colour blink a gate gives it. Each renderer blinks from its own colour and
// comes back to it: the palette planes share one material per colour, so tinting one shared
// material would paint the whole plane one colour.

#include <memory>
#include <vector>

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Tweening/Sequence.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Features::PlaneFlight {

void PlaneVehicle::MaterialColorBlinkFeedback(Engine::Color color) {
    struct Target {
        Engine::Ref<Engine::MeshRenderer> renderer;
        Engine::Color own;
    };
    auto targets = std::make_shared<std::vector<Target>>();
    int character = Seams::Layers::CHARACTER();
    for (auto* r : gameObject()->GetComponentsInChildren<Engine::MeshRenderer>(false)) {
        if (r->gameObject() == gameObject() || (character >= 0 && r->gameObject()->layer() == character))
            continue;
        if (const auto& m = r->sharedMaterial())
            targets->push_back({Engine::Ref<Engine::MeshRenderer>(r), m->color});
    }
    if (targets->empty()) return;
    auto apply = [targets, color](float t) {
        for (auto& target : *targets) {
            Engine::MeshRenderer* r = target.renderer.get();
            if (r == nullptr) continue;
            Engine::MaterialPropertyBlock block;
            r->GetPropertyBlock(block);
            if (t <= 0.0f) {
                block.hasColor = false;
            } else {
                block.SetColor("_Color", Engine::Color::Lerp(target.own, color, t));
            }
            r->SetPropertyBlock(block);
        }
    };
    auto t = std::make_shared<float>(0.0f);
    auto get = [t] { return *t; };
    auto set = [t, apply](float v) {
        *t = v;
        apply(v);
    };
    using Engine::Tweening::Ease;
    using Engine::Tweening::Tweens;
    Tweens::NewSequence()
        .Append(Tweens::To(get, set, 1.0f, 0.3f).SetEase(Ease::InCubic))
        .Append(Tweens::To(get, set, 0.0f, 0.3f).SetEase(Ease::OutCubic))
        .AppendCallback([apply] { apply(0.0f); })
        .SetLink(gameObject());
}

}  // namespace Game::Features::PlaneFlight
