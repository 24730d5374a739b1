/*
 * Finds inline sprites by name and keeps the process-wide default sheet in a function-local
 * static, which starts out null and is replaced whole.
 */
#include "engine/UI/SpriteAsset.h"

namespace Engine::UI {

namespace {
std::shared_ptr<SpriteAsset>& DefaultSlot() {
    static std::shared_ptr<SpriteAsset> asset;
    return asset;
}
}  // namespace

int SpriteAsset::IndexOf(std::string_view spriteName) const {
    for (size_t i = 0; i < sprites.size(); ++i) {
        // Null entries are skipped but still occupy their index.
        if (sprites[i] && sprites[i]->name == spriteName) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<SpriteAsset> SpriteAsset::defaultAsset() {
    return DefaultSlot();
}

void SpriteAsset::SetDefaultAsset(std::shared_ptr<SpriteAsset> asset) {
    DefaultSlot() = std::move(asset);
}

}  // namespace Engine::UI
