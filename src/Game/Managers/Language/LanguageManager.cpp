/*
 * Carries a language code to the SDK's texts, to the save and to the listeners of
 * OnSetDeviceLanguage. Start reads the stored code and passes it, a frame later, through the same
 * SetDeviceLanguage that a player's choice uses. Inject has to run before Start, which does
 * nothing without the save data.
 */
#include "Game/Managers/Language/LanguageManager.h"

#include <algorithm>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Managers::Language {

void LanguageManager::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<PersistentDataManager>();
}

bool LanguageManager::IsSupported(std::string_view language) {
    return std::find(SupportedLanguages.begin(), SupportedLanguages.end(), language) !=
           SupportedLanguages.end();
}

void LanguageManager::Start() {
    if (persistentDataManager == nullptr) return;
    const auto& stored = persistentDataManager->LastSetLanguage();
    if (!stored || stored->empty()) return;
    // The delayed call captures its own copy, so it does not depend on the stored value staying
    // unchanged until the next frame.
    std::string language = *stored;
    InvokeActionNextFrame([this, language] { SetDeviceLanguage(language); });
}

void LanguageManager::SetDeviceLanguage(std::string_view language) {
    std::string code(language);
    if (!IsSupported(language)) {
        // The language list offers only the twelve codes; anything else means English.
        Engine::Debug::Log("Language not found, defaulting to English, given language: " + code);
        code = std::string(FallbackLanguage);
    }
    Platform::PublisherSdk::ILocalizationService& texts =
        localization != nullptr ? *localization : Platform::PublisherSdk::PublisherSdk::Get().Localization();
    texts.SetLanguage(code);
    if (persistentDataManager != nullptr) persistentDataManager->SetLanguage(code);
    // Raised last, so that listeners find the texts and the save data already switched.
    OnSetDeviceLanguage.Invoke();
}

}  // namespace Game::Managers::Language
