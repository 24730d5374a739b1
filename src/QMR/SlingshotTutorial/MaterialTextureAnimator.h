#pragma once
// MaterialTextureAnimator: scrolls its renderer's texture for animated guides (arrows that run
// along a ramp): every frame the texture's scale and offset grow by their speeds. It works on the
// renderer's own material, so no other renderer moves with it.

#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"

namespace Engine {
class Renderer;
}

namespace QMR::SlingshotTutorial {

class MaterialTextureAnimator : public Engine::Clonable<MaterialTextureAnimator, Engine::Behaviour> {
public:
    /// The texture property; the engine's materials have one texture ("_BaseMap" or "_MainTex").
    std::string texProp = "_BaseMap";
    /// Units per second.
    Engine::Vector2 tilingSpeed;
    Engine::Vector2 offsetSpeed;

    Engine::Vector2 tiling() const { return _tiling; }
    Engine::Vector2 offset() const { return _offset; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Renderer> _rend;
    Engine::Vector2 _tiling{1.0f, 1.0f};
    Engine::Vector2 _offset;
};

}  // namespace QMR::SlingshotTutorial
