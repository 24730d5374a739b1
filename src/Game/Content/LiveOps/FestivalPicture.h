#pragma once
// FestivalPicture: the live event's intro picture, painted in code: three paper lanterns glowing on
// a string against an evening sky, the lanterns the event level asks the player to pick up.
// Registered in the SpriteLibrary as "LiveOps/FestivalLanterns"; its pixels are painted on first
// draw, so a run that never opens the intro never pays for them.

#include <cstdint>
#include <span>

#include "engine/Rendering/Texture2D.h"

namespace Game::Content::LiveOps {

class FestivalPicture {
public:
    static constexpr const char* SpriteName = "LiveOps/FestivalLanterns";
    static constexpr int Width = 384;
    static constexpr int Height = 192;

    /// Registers the picture once (again after SpriteLibrary::Clear).
    static void Register();
    /// Paints the Width x Height pixels, rows bottom to top.
    static void Paint(std::span<Engine::Color32> pixels);
};

}  // namespace Game::Content::LiveOps
