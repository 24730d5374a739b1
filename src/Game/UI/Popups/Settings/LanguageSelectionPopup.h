#pragma once
// LanguageSelectionPopup: the list of languages the game has complete texts for (every key of the
// English table present); each row's SetLanguage applies its code. CompleteLanguages decides the
// list, so a half-translated language is never offered.

#include <string>
#include <vector>

#include "Halvorn/UIFramework/UIScreen.h"
#include "engine/Core/Behaviour.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers::Language {
class LanguageManager;
}

namespace Game::UI::Popups::Settings {

struct LanguageSelectionPopupProperties : Halvorn::UIFramework::ScreenProperties {};

class LanguageSelectionPopup
    : public Engine::Clonable<LanguageSelectionPopup,
                              Halvorn::UIFramework::UIScreen<LanguageSelectionPopupProperties>> {
public:
    void OnCloseButtonPressed() { UI_Close(); }
    /// Codes of the supported languages whose text file has every English key ("EN" first).
    static std::vector<std::string> CompleteLanguages();
};

}  // namespace Game::UI::Popups::Settings

namespace Game::UI::Others {

/// On a language row: applies the row's language through the language manager.
class SetLanguage : public Engine::Clonable<SetLanguage, Engine::Behaviour>, public Engine::IInjectable {
public:
    Managers::Language::LanguageManager* languageManager = nullptr;
    std::string language;

    void Inject(Engine::Resolver& resolver) override;
    void SetDeviceLanguage(const std::string& code);
};

}  // namespace Game::UI::Others
