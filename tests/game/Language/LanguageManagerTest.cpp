// Language selection: the twelve codes exactly, English (told, stored and announced) for anything
// else, and the stored choice applied one frame after start-up.

#include <gtest/gtest.h>

#include "../Support/ProgressionFixture.h"
#include "Game/Managers/Language/LanguageManager.h"
#include "platform/PublisherSdk/ILocalizationService.h"

namespace ProgressionTest {
namespace {

using Game::Managers::Language::LanguageManager;

// Accepts whatever code it is given and returns success, so the choice between a requested code
// and English is made by LanguageManager alone. The set list keeps the order of the calls and
// shows repeated ones.
class RecordingTexts : public Platform::PublisherSdk::ILocalizationService {
public:
    std::string GetLocalizedText(std::string_view key) const override { return std::string(key); }
    bool SetLanguage(std::string_view code) override {
        set.emplace_back(code);
        current = std::string(code);
        return true;
    }
    const std::string& CurrentLanguage() const override { return current; }
    std::vector<std::string> set;
    std::string current = "en";
};

class LanguageManagerTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        MakeUniverses(1, 6);
        Start();
    }
    /// A language manager waking in the scene over the save game.
    LanguageManager* Wake() {
        // The object stays inactive until the dependencies and the listener are in place.
        // Otherwise the component could wake without a save game, or announce a language before
        // raised is counting.
        auto* go = Engine::GameObject::Create("Language");
        go->SetActive(false);
        auto* language = go->AddComponent<LanguageManager>();
        language->persistentDataManager = manager.get();
        language->localization = &texts;
        // The token is a fixture member, so the subscription outlasts this function. A second Wake
        // in one test would replace it.
        eventToken = language->OnSetDeviceLanguage.Subscribe([this] { ++raised; });
        go->SetActive(true);
        return language;
    }
    RecordingTexts texts;
    Engine::Subscription eventToken;
    int raised = 0;
};

TEST_F(LanguageManagerTest, ASupportedCodeIsAppliedStoredAndAnnounced) {
    LanguageManager* language = Wake();
    language->SetDeviceLanguage("ZH-TW");
    EXPECT_EQ(texts.set, std::vector<std::string>{"ZH-TW"});
    EXPECT_EQ(manager->LastSetLanguage(), std::optional<std::string>("ZH-TW"));
    EXPECT_EQ(raised, 1);
}

// English counts as a full choice: it is applied, stored and announced once, just like a supported
// code.
TEST_F(LanguageManagerTest, AnUnknownCodeFallsBackToEnglishWhenNothingValidIsStored) {
    LanguageManager* language = Wake();
    language->SetDeviceLanguage("fr");
    EXPECT_TRUE(log->Contains("Language not found, defaulting to English, given language: fr"));
    EXPECT_EQ(texts.set, std::vector<std::string>{"EN"});
    EXPECT_EQ(manager->LastSetLanguage(), std::optional<std::string>("EN"));
    EXPECT_EQ(raised, 1);
}

TEST_F(LanguageManagerTest, AnUnknownCodeReplacesAStoredChoiceWithEnglish) {
    LanguageManager* language = Wake();
    language->SetDeviceLanguage("DE");
    language->SetDeviceLanguage("fr");
    EXPECT_TRUE(log->Contains("Language not found, defaulting to English, given language: fr"));
    EXPECT_EQ(manager->LastSetLanguage(), std::optional<std::string>("EN"));
    EXPECT_EQ(texts.set, (std::vector<std::string>{"DE", "EN"}));
    // One announcement for DE and one for the fallback to EN.
    EXPECT_EQ(raised, 2);
}

TEST_F(LanguageManagerTest, TheStoredChoiceIsAppliedOneFrameAfterStart) {
    // Stored before the manager wakes, as if left by an earlier session.
    manager->SetLanguage("JA");
    Wake();
    Frames(1);  // Start
    // Start has run but has not applied the choice yet; that happens in the next frame.
    EXPECT_TRUE(texts.set.empty());
    Frames(1);
    EXPECT_EQ(texts.set, std::vector<std::string>{"JA"});
    EXPECT_EQ(raised, 1);
}

TEST_F(LanguageManagerTest, NothingStoredAppliesNothingAtStart) {
    Wake();
    // More than the two frames in which a stored choice would have been applied.
    Frames(5);
    EXPECT_TRUE(texts.set.empty());
    EXPECT_EQ(raised, 0);
    // Accepts both an absent value and an empty string as nothing stored. The && keeps the second
    // call from dereferencing an empty optional.
    EXPECT_FALSE(manager->LastSetLanguage().has_value() && !manager->LastSetLanguage()->empty());
}

}  // namespace
}  // namespace ProgressionTest
