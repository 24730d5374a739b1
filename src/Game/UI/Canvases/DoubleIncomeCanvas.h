#pragma once
// DoubleIncomeCanvas: the income multiplier and its picture, shown in the few seconds between a
// finished level and the universes map (and by the double-income offer). Show() plays the card:
// in, a punch, a hold, out, all within ShowSeconds; nothing runs while it is hidden.

#include <memory>
#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Tweening/Sequence.h"

namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
class Sprite;
}  // namespace Engine::UI
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}

namespace Game::UI::Canvases {

class DoubleIncomeCanvas : public Engine::Clonable<DoubleIncomeCanvas, Engine::Behaviour>,
                           public Engine::IInjectable {
public:
    /// How long the show lasts; the gameplay handler waits this long before the map.
    static constexpr float ShowSeconds = 4.0f;

    Engine::Ref<Engine::UI::Image> image;
    Engine::Ref<Engine::UI::Text> multText;
    /// Faded by the show (starts at alpha 0, input off).
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

    /// "x" and the current income multiplier, with the current income picture.
    void SetCurrentGraphic();
    /// "x" and twice the current multiplier, with the next income picture (the last past the end).
    void SetNextGraphic();
    /// Plays the card once; a second call restarts it.
    void Show();
    bool isShowing() const { return _showing; }

    /// "x" followed by the multiplier's text (plain below 1000, short form with a letter above).
    static std::string MultiplierText(float multiplier);
    /// Puts the income picture named sprite (an upgrades manager's name) on image; an unknown or
    /// empty name is logged and leaves the picture as it was. False then.
    static bool SetIncomeSprite(Engine::UI::Image* image, const std::string& sprite);

protected:
    void OnDestroy() override;

private:
    void Paint(float multiplier, const std::string& sprite);
    Engine::Tweening::Sequence _show;
    bool _showing = false;
};

}  // namespace Game::UI::Canvases
