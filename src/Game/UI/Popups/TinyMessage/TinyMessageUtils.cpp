/*
 * Turns a text into a toast: a missing frame, a screen that does not open and one that cannot be
 * found afterwards each end in false. ShowLocalizedIfEnabled puts the remote switch and the text
 * lookup in front of ShowTinyMessage.
 */
#include "Game/UI/Popups/TinyMessage/TinyMessageUtils.h"

#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/UI/Popups/TinyMessage/TinyMessagePopup.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Core/Debug.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::UI::Popups::TinyMessage {

bool TinyMessageUtils::ShowTinyMessage(Halvorn::UIFramework::UIFrame* uiFrame, const std::string& message,
                                       float duration) {
    if (uiFrame == nullptr) {
        Engine::Debug::LogWarning("[TinyMessage] no UI frame for \"" + message + "\"");
        return false;
    }
    if (!uiFrame->Open<TinyMessagePopup>()) return false;
    auto* popup = uiFrame->GetScreen<TinyMessagePopup>();
    if (popup == nullptr) return false;
    popup->ShowMessage(message, duration);
    // True means that the popup was given the message; the toast may come later, or not at all if
    // the screen closes first.
    return true;
}

bool TinyMessageUtils::ShowLocalizedIfEnabled(Halvorn::UIFramework::UIFrame* uiFrame,
                                              const Managers::RemoteConfigs::IRemoteConfigsManager* configs,
                                              const std::string& key) {
    if (configs == nullptr) return false;
    auto config = configs->TinyMessageConfig();
    // A missing config counts as switched off.
    if (!config || !config->EnableTinyMessages) return false;
    const std::string text = Platform::PublisherSdk::PublisherSdk::Get().Localization().GetLocalizedText(key);
    return ShowTinyMessage(uiFrame, text, DefaultDuration);
}

}  // namespace Game::UI::Popups::TinyMessage
