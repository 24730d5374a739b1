// The plane's look: the colour blink a gate gives it and the fade of a tier upgrade. Each renderer
// blinks from its own colour and fades with its own colours, and comes back to them: the palette
// planes share one material per colour, so one shared material (tinted, or swapped in for the
// fade) would paint the whole plane one colour.

#include <memory>
#include <vector>

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Tweening/Sequence.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Features::PlaneFlight {

// Tints through property blocks, so the shared materials stay untouched. Renderers on the plane's
// root object and on the Character layer are left out.
void PlaneVehicle::MaterialColorBlinkFeedback(Engine::Color color) {
    struct Target {
        Engine::Ref<Engine::MeshRenderer> renderer;
        Engine::Color own;
    };
    // Shared, because the tweens go on using the list after this method has returned.
    auto targets = std::make_shared<std::vector<Target>>();
    int character = Seams::Layers::CHARACTER();
    for (auto* r : gameObject()->GetComponentsInChildren<Engine::MeshRenderer>(false)) {
        if (r->gameObject() == gameObject() || (character >= 0 && r->gameObject()->layer() == character))
            continue;
        // The colour is read from the material, not from the property block, so a blink started
        // during another still returns to the true colour.
        if (const auto& m = r->sharedMaterial())
            targets->push_back({Engine::Ref<Engine::MeshRenderer>(r), m->color});
    }
    if (targets->empty()) return;
    auto apply = [targets, color](float t) {
        for (auto& target : *targets) {
            Engine::MeshRenderer* r = target.renderer.get();
            if (r == nullptr) continue;
            Engine::MaterialPropertyBlock block;
            // Reading the block first keeps its other overrides, such as the alpha of a running
            // fade.
            r->GetPropertyBlock(block);
            // At 0 the override is removed rather than set to the own colour, so the renderer
            // draws from its material again. In between the colours are mixed: a channel of 0.2
            // blinking to 1.0 is 0.3 at t = 0.125.
            if (t <= 0.0f) {
                block.hasColor = false;
            } else {
                block.SetColor("_Color", Engine::Color::Lerp(target.own, color, t));
            }
            r->SetPropertyBlock(block);
        }
    };
    // Both tweens share this value, so the way back starts from where the way out ended.
    auto t = std::make_shared<float>(0.0f);
    auto get = [t] { return *t; };
    auto set = [t, apply](float v) {
        *t = v;
        apply(v);
    };
    using Engine::Tweening::Ease;
    using Engine::Tweening::Tweens;
    // The closing callback removes the override even if the last tween step does not land exactly
    // on 0.
    Tweens::NewSequence()
        .Append(Tweens::To(get, set, 1.0f, 0.3f).SetEase(Ease::InCubic))
        .Append(Tweens::To(get, set, 0.0f, 0.3f).SetEase(Ease::OutCubic))
        .AppendCallback([apply] { apply(0.0f); })
        .SetLink(gameObject());
}

// Twins are found by material pointer and kept for later fades. A null material gets a null twin,
// so the slots stay aligned. The returned reference points into the vector and holds only until
// the next twin is added; copy it at once.
const std::shared_ptr<Engine::Material>& PlaneVehicle::FadeTwin(
    const std::shared_ptr<Engine::Material>& own) {
    for (const auto& [opaque, twin] : _fadeTwins)
        if (opaque == own) return twin;
    std::shared_ptr<Engine::Material> twin = own ? own->Clone() : nullptr;
    if (twin) twin->SetRenderingMode(Engine::RenderingMode::Transparent);
    _fadeTwins.emplace_back(own, std::move(twin));
    return _fadeTwins.back().second;
}

void PlaneVehicle::ApplyFadeAlpha(float alpha) {
    // Stored because the tween reads its start value from here and a later fade-out continues from
    // it.
    _fadeAlpha = alpha;
    for (const FadeTarget& target : _fadeTargets) {
        Engine::MeshRenderer* r = target.renderer.get();
        if (r == nullptr) continue;
        Engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        block.SetFloat("_Alpha", alpha);
        r->SetPropertyBlock(block);
    }
}

void PlaneVehicle::EndFadeIn() {
    for (const FadeTarget& target : _fadeTargets) {
        Engine::MeshRenderer* r = target.renderer.get();
        if (r == nullptr) continue;
        // The own materials come back before the alpha override is dropped, and the target list is
        // then emptied so that the next fade records the materials afresh.
        r->SetSharedMaterials(target.own);
        Engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        block.hasAlpha = false;
        block.alpha = 1.0f;
        r->SetPropertyBlock(block);
    }
    _fadeTargets.clear();
    _fadeAlpha = 1.0f;
}

void PlaneVehicle::ToggleFade(bool fadeIn, float seconds) {
    std::vector<Engine::MeshRenderer*> renderers;
    for (auto* r : gameObject()->GetComponentsInChildren<Engine::MeshRenderer>(false))
        if (r->gameObject() != gameObject()) renderers.push_back(r);
    if (!canFade) {
        for (auto* r : renderers) r->SetEnabled(fadeIn);
        return;
    }
    // The old tween is stopped first, so it cannot write its alpha or finish its fade-in during
    // the new fade.
    _fadeTween.Kill();
    // A renderer already fading keeps the materials it had before the first fade.
    for (auto* r : renderers) {
        bool known = false;
        for (const FadeTarget& target : _fadeTargets) known = known || target.renderer.get() == r;
        if (known) continue;
        _fadeTargets.push_back({Engine::Ref<Engine::MeshRenderer>(r), r->sharedMaterials()});
        std::vector<std::shared_ptr<Engine::Material>> twins;
        for (const auto& own : r->sharedMaterials()) twins.push_back(FadeTwin(own));
        r->SetSharedMaterials(std::move(twins));
    }
    // A fade-in starts from 0 even when it interrupts another fade. A fade-out continues from the
    // present alpha: interrupting a fade-in at 0.4, it runs from 0.4 to 0 without a jump.
    if (fadeIn)
        ApplyFadeAlpha(0.0f);
    else
        ApplyFadeAlpha(_fadeAlpha);
    float end = fadeIn ? 1.0f : 0.0f;
    // Zero, negative and NaN durations all jump straight to the end state.
    if (!(seconds > 0.0f)) {
        ApplyFadeAlpha(end);
        if (fadeIn) EndFadeIn();
        return;
    }
    using Engine::Tweening::Tweens;
    _fadeTween =
        Tweens::To([this] { return _fadeAlpha; }, [this](float a) { ApplyFadeAlpha(a); }, end, seconds)
            .SetLink(gameObject());
    // Only a fade-in gives the materials back. After a fade-out the twins stay on at alpha 0 and
    // the targets stay listed, so the next fade-in still knows the originals.
    if (fadeIn) _fadeTween.OnComplete([this] { EndFadeIn(); });
}

}  // namespace Game::Features::PlaneFlight
