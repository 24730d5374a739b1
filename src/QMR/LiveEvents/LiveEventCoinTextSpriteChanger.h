#pragma once
// LiveEventCoinTextSpriteChanger: the coin drawn inline in a rich-text label ("<sprite=0>") shows
// the regular coin outside an event level and, inside one, the event's own coin when the event
// asks for a custom sprite. It gives the label a sheet of its own, so the shared sheet of every
// other label stays as it was.

#include <memory>
#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Sprite;
class Text;
}  // namespace Engine::UI
namespace Game::Managers::LiveEvent {
class ILiveEventManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace QMR::LiveEvents {

class LiveEventCoinTextSpriteChanger : public Engine::Behaviour, public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::Text> labelText;
    /// The regular coin.
    std::shared_ptr<Engine::UI::Sprite> coin;
    Game::Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Game::Managers::LiveEvent::ILiveEventManager* liveEventManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    /// The label's inline sprite becomes sprite, named spriteName (nothing without a label).
    void ReplaceSprite(std::shared_ptr<Engine::UI::Sprite> sprite, const std::string& spriteName);

protected:
    void Start() override;
};

}  // namespace QMR::LiveEvents
