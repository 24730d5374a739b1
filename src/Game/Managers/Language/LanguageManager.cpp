#include "Game/Managers/Language/LanguageManager.h"

#include <algorithm>
#include <cctype>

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

std::string LanguageManager::SdkCode(std::string_view language) {
    std::string code(language);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

void LanguageManager::Start() {
    if (persistentDataManager == nullptr) return;
    const auto& stored = persistentDataManager->LastSetLanguage();
    if (!stored || stored->empty()) return;
    std::string language = *stored;
    InvokeActionNextFrame([this, language] { SetDeviceLanguage(language); });
}

std::optional<std::string> LanguageManager::ValidStoredLanguage() const {
    if (persistentDataManager == nullptr) return std::nullopt;
    const auto& stored = persistentDataManager->LastSetLanguage();
    if (stored && IsSupported(*stored)) return stored;
    return std::nullopt;
}

void LanguageManager::SetDeviceLanguage(std::string_view language) {
    std::string code(language);
    bool store = true;
    if (!IsSupported(language)) {
        Engine::Debug::Log("Language not found, defaulting to English, given language: " + code);
        // A valid earlier choice of the player stays in force and stays stored.
        std::optional<std::string> stored = ValidStoredLanguage();
        code = stored ? *stored : std::string(FallbackLanguage);
        store = !stored;
    }
    Platform::PublisherSdk::ILocalizationService& texts =
        localization != nullptr ? *localization : Platform::PublisherSdk::PublisherSdk::Get().Localization();
    texts.SetLanguage(SdkCode(code));
    if (store && persistentDataManager != nullptr) persistentDataManager->SetLanguage(code);
    OnSetDeviceLanguage.Invoke();
}

}  // namespace Game::Managers::Language
