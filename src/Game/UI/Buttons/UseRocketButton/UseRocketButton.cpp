/*
 * Turns a UI click into a sound followed by the static press event. OnPressed needs neither a UI
 * button nor an audio manager, so other code can raise a press directly.
 */
#include "Game/UI/Buttons/UseRocketButton/UseRocketButton.h"

#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"

namespace Game::UI::Buttons::UseRocketButton {

void UseRocketButton::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

void UseRocketButton::OnPressed() {
    if (auto* audio = audioManager.get()) audio->PlaySound("Collect1", 1.0f, false);
    onPressed.Invoke(this);
}

void UseRocketButton::SubscribeToEvents() {
    // A second subscription would play the sound and raise the event twice per click.
    if (_click.active()) return;
    if (Engine::UI::Button* b = button.get()) _click = b->onClick.Subscribe([this] { OnPressed(); });
}

void UseRocketButton::UnsubscribeFromEvents() {
    _click.Reset();
}

}  // namespace Game::UI::Buttons::UseRocketButton
