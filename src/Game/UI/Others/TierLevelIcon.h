#pragma once
// TierLevelIcon: one step icon of an upgrade card's tier row, lit or dark.

#include <memory>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace Game::UI::Others {

class TierLevelIcon : public Core::GameBehaviour {
public:
    std::shared_ptr<Engine::UI::Sprite> offSprite;
    std::shared_ptr<Engine::UI::Sprite> onSprite;
    Engine::Ref<Engine::UI::Image> image;

    void ToggleOn(bool on) {
        Engine::UI::Image* i = image.get();
        if (i == nullptr) return;
        i->SetSprite(offSprite);
        if (on) i->SetSprite(onSprite);
        _on = on;
    }
    bool isOn() const { return _on; }

private:
    bool _on = false;
};

}  // namespace Game::UI::Others
