#pragma once
// UIPop: the short picture that pops up when a power launch begins: the strong picture above a
// boost of 1.85, the good one from the power bar's effect threshold, nothing below it.

#include <string>
#include <vector>

#include "Game/qmr/Seams/UIAnimationSeams.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace Game::qmr {

class PowerBar;

class UIPop : public Engine::Clonable<UIPop, Engine::Behaviour> {
public:
    static constexpr float StrongBoostThreshold = 1.85f;

    Engine::Ref<Seams::AnimationPlayer> anim;
    Engine::Ref<Engine::UI::Image> img;
    /// Sprite names (SpriteLibrary): entry 0 for a strong boost, entry 1 for a good one.
    std::vector<std::string> sprites;

    /// The picture index for a boost: 0, 1, or -1 for none.
    static int PictureForAmount(float amount, float fxMinThreshold);
    void PopBasedOnAmount(float amount, const PowerBar* powerBar);
    /// Shows picture indexUI and plays the pop-up; a missing picture is logged and skipped.
    void PopUI(int indexUI);

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(anim);
        map.Remap(img);
    }
};

}  // namespace Game::qmr
