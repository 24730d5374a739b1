/*
 * Fades a coin in by putting it on a transparent material, raising that material's alpha from 0 to
 * 1 and then swapping in the opaque one.
 */
#include "Game/Objects/CurrencyObject.h"

#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Objects {

void CurrencyObject::OnCloned(const Engine::CloneMap& map) {
    map.Remap(meshRenderer);
}

void CurrencyObject::FadeIn() {
    Engine::MeshRenderer* renderer = meshRenderer.get();
    if (renderer == nullptr || !transparentMaterial) return;
    renderer->SetSharedMaterial(transparentMaterial);
    // Fetched after the swap, so the alpha changes apply to this renderer's own copy and not to
    // the material other coins share.
    Engine::Material* own = renderer->material();
    own->color.a = 0.0f;
    Engine::Ref<Engine::MeshRenderer> keep(renderer);
    std::shared_ptr<Engine::Material> opaque = opaqueMaterial;
    Engine::Tweening::Tweens::To([own] { return own->color.a; }, [own](float a) { own->color.a = a; }, 1.0f,
                                 1.0f)
        .SetLink(renderer)
        .SetTarget(renderer)
        .OnComplete([keep, opaque] {
            // Without an opaque material the coin simply stays on the transparent one at alpha 1.
            if (auto* r = keep.get(); r != nullptr && opaque) r->SetSharedMaterial(opaque);
        });
}

}  // namespace Game::Objects
