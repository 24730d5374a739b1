/*
 * Fades work directly on the material's alpha, and visuals are swapped by clearing a parent's
 * children before instantiating the template there.
 */
#include "Game/Objects/Others/PickupVisuals.h"

#include "engine/Core/GameObject.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Objects::Others {

Engine::Tweening::Tween FadeMaterialAlpha(Engine::Renderer* renderer, float alpha, float seconds) {
    if (renderer == nullptr) return {};
    Engine::Material* material = renderer->material();
    if (material == nullptr) return {};
    if (seconds <= 0.0f) {
        material->color.a = alpha;
        return {};
    }
    // The lambdas hold a plain material pointer, so the link to the renderer must stay: it ends
    // the tween before that pointer can outlive its owner.
    return Engine::Tweening::Tweens::To([material] { return material->color.a; },
                                        [material](float a) { material->color.a = a; }, alpha, seconds)
        .SetLink(renderer)
        .SetTarget(renderer);
}

Engine::GameObject* ReplaceVisual(Engine::Transform* parent, const Engine::Template& visual) {
    if (parent == nullptr || !visual) return nullptr;
    // Counting down keeps the remaining indices valid even if a child leaves the list when
    // destroyed.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        Engine::Object::Destroy(parent->GetChild(i)->gameObject());
    return Engine::Templates::Instantiate(visual.name(), parent);
}

}  // namespace Game::Objects::Others
