/*
 * Builds the list of language codes on offer by comparing each supported language's table with the
 * English one, and passes a chosen code on to the language manager. The comparison starts from
 * scratch at each call and keeps no result.
 */
#include "Game/UI/Popups/Settings/LanguageSelectionPopup.h"

#include <algorithm>
#include <cctype>

#include "Game/Managers/Language/LanguageManager.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Popups::Settings {

std::vector<std::string> LanguageSelectionPopup::CompleteLanguages() {
    auto english = Engine::Resources::Load("Localization/en");
    std::vector<std::string> codes;
    for (std::string_view code : Managers::Language::LanguageManager::SupportedLanguages) {
        std::string file(code);
        // Tables are looked up by lower-case name, while the list keeps the code as it was
        // spelled.
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // English is the yardstick, so it is listed even when its table fails to load; the other
        // languages are then skipped.
        if (file == "en") {
            codes.emplace_back(code);
            continue;
        }
        if (!english || !Engine::Resources::Exists("Localization/" + file)) continue;
        auto table = Engine::Resources::Load("Localization/" + file);
        if (!table || !table->is_object()) continue;
        bool complete = true;
        // Extra keys do no harm; a value that is not a string counts as missing.
        for (const auto& [key, _] : english->items())
            if (!table->contains(key) || !(*table)[key].is_string()) complete = false;
        if (complete) codes.emplace_back(code);
    }
    return codes;
}

}  // namespace Game::UI::Popups::Settings

namespace Game::UI::Others {

void SetLanguage::Inject(Engine::Resolver& resolver) {
    languageManager = resolver.Resolve<Managers::Language::LanguageManager>();
}

void SetLanguage::SetDeviceLanguage(const std::string& code) {
    if (languageManager == nullptr) {
        Engine::Debug::LogWarning("SetLanguage: LanguageManager was not injected.");
        return;
    }
    languageManager->SetDeviceLanguage(code);
}

}  // namespace Game::UI::Others
