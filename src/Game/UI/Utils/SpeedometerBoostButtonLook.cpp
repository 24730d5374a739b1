/*
 * Switches a boost button between its two faces and later plays its one-way ending. TogglePressed
 * can be reversed; DrainAndRemove cannot, since it destroys the objects once the ring tween
 * completes.
 */
#include "Game/UI/Utils/SpeedometerBoostButtonLook.h"

#include "Game/UI/Utils/FillImageTimeFiller.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"

namespace Game::UI::Utils {

void SpeedometerBoostButtonLook::TogglePressed(bool pressed) {
    if (Engine::GameObject* go = pressedObject.get()) go->SetActive(pressed);
    if (Engine::GameObject* go = unpressedObject.get()) go->SetActive(!pressed);
    Engine::UI::CanvasGroup* group = canvasGroup.get();
    if (group == nullptr) return;
    if (pressed)
        Game::Utils::Others::Extensions::FadeOutAndDisableInteractable(group, 0.5f, false);
    else
        Game::Utils::Others::Extensions::FadeInAndEnableInteractable(group, 0.5f);
}

// Without a filler it returns at once, and the button is not removed.
void SpeedometerBoostButtonLook::DrainAndRemove(float seconds) {
    FillImageTimeFiller* filler = fillImageTimeFiller.get();
    if (filler == nullptr) return;
    // The completion runs seconds later, so it captures Refs and checks each one instead of
    // trusting pointers taken now.
    Engine::Ref<FillImageTimeFiller> ring(filler);
    Engine::Ref<Engine::GameObject> self(gameObject());
    filler->DoFillTween(seconds, RingStart, 0.0f).OnComplete([ring, self] {
        if (FillImageTimeFiller* f = ring.get())
            if (Engine::UI::Image* image = f->fillImage.get()) Destroy(image->gameObject());
        if (Engine::GameObject* go = self.get()) Destroy(go);
    });
}

// Points the copied references at the clone's own children, so pressing a clone does not change
// the original.
void SpeedometerBoostButtonLook::OnCloned(const Engine::CloneMap& map) {
    map.Remap(unpressedObject);
    map.Remap(pressedObject);
    map.Remap(canvasGroup);
    map.Remap(fillImageTimeFiller);
}

}  // namespace Game::UI::Utils
