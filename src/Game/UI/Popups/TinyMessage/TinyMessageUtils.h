#pragma once
// The one way to show a toast: opens the toast screen on the frame and queues the message.
// Callers check EnableTinyMessages of TinyMessageConfig first and pass 1.5 seconds.

#include <string>

namespace Halvorn::UIFramework {
class UIFrame;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}

namespace Game::UI::Popups::TinyMessage {

class TinyMessageUtils {
public:
    static constexpr float DefaultDuration = 1.5f;

    /// False (logged) without a frame or when the frame holds no toast screen.
    static bool ShowTinyMessage(Halvorn::UIFramework::UIFrame* uiFrame, const std::string& message,
                                float duration);
    /// The localised text of key for DefaultDuration, when the remote configuration has
    /// EnableTinyMessages on; false when nothing was shown.
    static bool ShowLocalizedIfEnabled(Halvorn::UIFramework::UIFrame* uiFrame,
                                       const Managers::RemoteConfigs::IRemoteConfigsManager* configs,
                                       const std::string& key);
};

}  // namespace Game::UI::Popups::TinyMessage
