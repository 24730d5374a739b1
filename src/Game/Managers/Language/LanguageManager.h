#pragma once
// LanguageManager: applies the language the player chose, stores it in the save game and applies
// the stored choice again one frame after start-up. Without a stored choice the publisher SDK's
// own language stays. The twelve supported codes are compared exactly; anything else is logged
// and English is used.
//
// An unknown code never overwrites a valid stored choice: the stored language stays in force (and
// stored); only without one does English apply and get stored.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Game/Managers/Base/BaseManager.h"
#include "engine/Core/Event.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Platform::PublisherSdk {
class ILocalizationService;
}

namespace Game::Managers::Language {

class LanguageManager : public Base::BaseManager, public Engine::IInjectable {
public:
    static constexpr std::array<std::string_view, 12> SupportedLanguages = {
        "EN", "FR", "JA", "ZH-CN", "ZH-TW", "KO", "ID", "DE", "ES", "IT", "PT", "RU"};
    static constexpr std::string_view FallbackLanguage = "EN";

    /// Raised after every application of a language.
    Engine::Event<> OnSetDeviceLanguage;

    PersistentDataManager* persistentDataManager = nullptr;
    /// The SDK's texts; the process-wide SDK's when not set.
    Platform::PublisherSdk::ILocalizationService* localization = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    /// Applies and stores a language code.
    void SetDeviceLanguage(std::string_view language);
    static bool IsSupported(std::string_view language);

protected:
    void Start() override;
};

}  // namespace Game::Managers::Language
