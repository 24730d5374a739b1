#pragma once
// ContentMaterials: the materials one built thing (a level, a plane template) draws with, one per
// colour and kind, so that every prop of the same mesh and colour shares a material and goes out
// in one instanced draw call. Holding the set keeps its materials alive; the renderers that use
// them hold them too.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/Math/Color.h"
#include "engine/Rendering/Material.h"

namespace Game::Content {

class ContentMaterials {
public:
    /// Lit and opaque; smoothness 0 (matte) to 1 (glossy).
    std::shared_ptr<Engine::Material> Lit(Engine::Color color, float smoothness = 0.15f);
    /// Lit with a glow of emission added (rings, cockpit glass, clouds that stay bright).
    std::shared_ptr<Engine::Material> Glowing(Engine::Color color, Engine::Color emission,
                                              float smoothness = 0.4f);
    /// Alpha-blended with color.a as the opacity (water, the finish wall).
    std::shared_ptr<Engine::Material> Transparent(Engine::Color color, float smoothness = 0.6f);
    /// Alpha-blended and unlit: a marker that reads the same from any side, in sun or shade.
    std::shared_ptr<Engine::Material> TransparentUnlit(Engine::Color color);
    /// Unlit and opaque (ropes, lines).
    std::shared_ptr<Engine::Material> Unlit(Engine::Color color);

    int count() const { return static_cast<int>(_materials.size()); }

private:
    using Key = std::tuple<int, uint32_t, uint32_t, int>;
    std::shared_ptr<Engine::Material> Find(const Key& key) const;
    static uint32_t Pack(Engine::Color color);

    std::map<Key, std::shared_ptr<Engine::Material>> _materials;
};

}  // namespace Game::Content
