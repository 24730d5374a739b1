#pragma once
// RewardPayment: how a live-operations panel is paid for its reward. In the game's scenes the
// claim button carries an RVButton, which plays the video (or spends a skipit) and then runs the
// reward; a panel built without one (tests, plain sheets) plays the video itself on a press of
// the plain button. Either way onPaid runs only for a video watched to the end or a skipit spent.

#include <functional>
#include <string>

namespace Engine {
class Object;
}
namespace Engine::UI {
class Button;
}
namespace Game::UI::Buttons::Others {
class RVButton;
}

namespace Game::Utils::LiveOps {

class RewardPayment {
public:
    /// Listens for the payment on behalf of owner (one binding per owner and button).
    static void Bind(const Engine::Object* owner, Engine::UI::Button* plain,
                     UI::Buttons::Others::RVButton* rv, const std::string& placement,
                     std::function<void()> onPaid);
    static void Unbind(const Engine::Object* owner, Engine::UI::Button* plain,
                       UI::Buttons::Others::RVButton* rv);
};

}  // namespace Game::Utils::LiveOps
