/*
 * Picks a picture for a launch boost and plays the pop-up with it; a boost too low for a picture
 * pops nothing.
 */
#include "Game/qmr/UIPop.h"

#include "engine/UI/SpriteLibrary.h"

#include <string>

#include "Game/qmr/PowerBar.h"
#include "engine/Core/Debug.h"

namespace Game::qmr {

int UIPop::PictureForAmount(float amount, float fxMinThreshold) {
    // The upper limit is exclusive and the lower one inclusive: with a threshold of 1.3, a boost
    // of 1.9 gives 0, 1.85 and 1.3 give 1, and 1.2 gives -1.
    if (amount > StrongBoostThreshold) return 0;
    if (amount >= fxMinThreshold) return 1;
    return -1;
}

void UIPop::PopBasedOnAmount(float amount, const PowerBar*) {
    const int index = PictureForAmount(amount, PowerBar::GetFxMinThreshold());
    if (index >= 0) PopUI(index);
}

void UIPop::PopUI(int indexUI) {
    if (indexUI < 0 || indexUI >= static_cast<int>(sprites.size())) {
        Engine::Debug::LogWarning("[UIPop] No picture " + std::to_string(indexUI) + " to pop.", this);
        return;
    }
    if (Engine::UI::Image* image = img.get())
        image->SetSprite(Engine::UI::SpriteLibrary::Get(sprites[static_cast<size_t>(indexUI)]));
    if (Seams::AnimationPlayer* player = anim.get()) player->Play();
}

}  // namespace Game::qmr
