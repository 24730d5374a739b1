#pragma once
// ConfirmationWindowCanvas: a message with an OK button on a canvas of its own. Each Create makes
// another window (they are not queued). OK asks the game to fly on when it is Paused (the window
// may stand over a paused flight) and then removes the window; the close callback runs once.

#include <functional>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/UI/IWindowViews.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"
#include "engine/UI/Text.h"

namespace Game::UI::Canvases {

class ConfirmationWindowCanvas : public Engine::Clonable<ConfirmationWindowCanvas, Core::GameBehaviour>,
                                 public Managers::UI::IConfirmationWindow {
public:
    Engine::Ref<Engine::GameObject> windowObject;
    Engine::Ref<Engine::UI::Text> messageText;

    /// A new window from the template at the top level, message set, appearing.
    static ConfirmationWindowCanvas* Create(const Engine::Template& windowTemplate,
                                            const std::string& message);

    void Setup(const std::string& message, std::function<void()> onClosed) override;
    void SetMessage(const std::string& message);
    /// Punches the window in.
    void ShowWindow();
    void OnPressedOkButton();

    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::function<void()> _onClosed;
    bool _closed = false;
};

}  // namespace Game::UI::Canvases
