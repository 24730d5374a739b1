/*
 * Advances a material's main texture scale and offset by speed times frame time. Start takes the
 * material's own values as the base and keeps the renderer only if it has a material, so Update
 * does nothing otherwise.
 */
#include "QMR/SlingshotTutorial/MaterialTextureAnimator.h"

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Renderer.h"

namespace QMR::SlingshotTutorial {

void MaterialTextureAnimator::Start() {
    auto* renderer = gameObject()->GetComponent<Engine::Renderer>();
    Engine::Material* mat = renderer != nullptr ? renderer->material() : nullptr;
    if (mat == nullptr) return;
    _rend = renderer;
    // The property name only decides whether this warning is logged; Update writes the main
    // texture in either case.
    if (texProp != "_BaseMap" && texProp != "_MainTex")
        Engine::Debug::LogWarning("[MaterialTextureAnimator] no texture property \"" + texProp +
                                  "\"; the main texture scrolls");
    _tiling = mat->mainTextureScale;
    _offset = mat->mainTextureOffset;
}

void MaterialTextureAnimator::Update() {
    Engine::Renderer* renderer = _rend.get();
    Engine::Material* mat = renderer != nullptr ? renderer->material() : nullptr;
    if (mat == nullptr) return;
    const float dt = Engine::Time::deltaTime();
    // Scaled by frame time to keep the pace independent of the frame rate: a speed of 0.5 adds
    // 0.01 in a frame of 0.02 seconds.
    _tiling = _tiling + tilingSpeed * dt;
    _offset = _offset + offsetSpeed * dt;
    mat->mainTextureScale = _tiling;
    mat->mainTextureOffset = _offset;
}

}  // namespace QMR::SlingshotTutorial
