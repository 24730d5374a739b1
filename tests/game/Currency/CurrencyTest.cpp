// Coin piles for an amount (one object per unit of each digit, three leading digits above 9999,
// values beyond the templates), their scattering on a circle, the shop currency, and the icon
// catalogue with its components and the older currency library.

#include <gtest/gtest.h>

#include <map>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/Currency/CurrencyLibrary.h"
#include "Game/Managers/Currency/CurrencyManager.h"
#include "Game/Objects/CurrencyObject.h"
#include "Game/qmr/CurrencyCatalog.h"
#include "Game/qmr/CurrencyCatalogIconChanger.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Templates.h"
#include "engine/Tweening/TweenManager.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace {

using Engine::BigInteger;
using Game::Managers::Currency::CurrencyManager;
using Game::Objects::CurrencyObject;
using Game::qmr::CurrencyCatalog;
using Type = CurrencyCatalog::CurrencyType;

// Builds coin piles from small templates made on the spot and checks how an amount is split by
// digits and scattered, and how icons are looked up and put into labels and images. Set-up loads a
// scene, registers the templates and then gives their names to a manager, which builds the piles
// from them. Tweens, config switches and the currency library are static, so set-up resets them
// before use. Errors that tests provoke go to a log capture while the console is off.
class CurrencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Tweening::TweenManager::ResetInstance();
        Game::Core::Config::ABConfigsHandler::Reset();
        Game::Managers::Currency::CurrencyLibrary::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        log = std::make_unique<Engine::LogCapture>();
        Engine::SceneManager::RegisterScene("Scenes/Test", -1, [](Engine::Scene) {});
        Engine::SceneManager::LoadScene("Scenes/Test");
        Tick();
        for (int i = 0; i < 3; ++i) {
            std::string name = "Coin" + std::to_string(i);
            // Template i is worth 10 to the power i: for i = 2 the string starts as "000" and
            // becomes "100".
            std::string value(static_cast<size_t>(i) + 1, '0');
            value[0] = '1';
            // Name and value are captured by copy, because the builder runs later, when a pile is
            // made and these loop variables are gone.
            Engine::Templates::Register(name, [name, value] {
                auto* go = Engine::GameObject::Create(name);
                go->AddComponent<CurrencyObject>()->SetValue(value);
                return go;
            });
        }
        currency = Engine::GameObject::Create("Currency")->AddComponent<CurrencyManager>();
        for (int i = 0; i < 3; ++i)
            currency->currencyObjectTemplatesList.emplace_back("Coin" + std::to_string(i));
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Tweening::TweenManager::ResetInstance();
        Game::Core::Config::ABConfigsHandler::Reset();
        log.reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    static void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::FrameLoop::Tick(1.0 / 60.0);
    }
    /// Objects per (template name, value), and the pile's total.
    static std::map<std::string, int> Tally(const std::vector<CurrencyObject*>& pile, BigInteger& total) {
        std::map<std::string, int> tally;
        // Starts over on each call, so a test can use one variable for several piles.
        total = BigInteger(0);
        for (CurrencyObject* coin : pile) {
            // The key joins name and value because a coin's value can differ from its template's:
            // a thousand made from Coin0 counts as "Coin0(Clone)=1000".
            ++tally[coin->gameObject()->name() + "=" + coin->valueString];
            total += coin->GetValue();
        }
        return tally;
    }
    std::vector<CurrencyObject*> Pile(long long amount) {
        return currency->CreateCurrencyObjectsList(BigInteger(amount), Engine::Vector3(),
                                                   Engine::Quaternion::identity(), nullptr);
    }
    CurrencyManager* currency = nullptr;
    std::unique_ptr<Engine::LogCapture> log;
};

TEST_F(CurrencyTest, APileHasOneObjectPerUnitOfEachDigitUpToFourDigits) {
    BigInteger total;
    // A zero digit adds no object, so zero makes an empty pile and not a coin worth 0.
    EXPECT_TRUE(Pile(0).empty());
    auto pile = Pile(345);
    EXPECT_EQ(
        Tally(pile, total),
        (std::map<std::string, int>{{"Coin0(Clone)=1", 5}, {"Coin1(Clone)=10", 4}, {"Coin2(Clone)=100", 3}}));
    EXPECT_EQ(total, BigInteger(345));
    EXPECT_EQ(pile.front()->valueString, "1") << "the least significant digit's objects first";
    pile = Pile(9999);
    // Four digits of nine objects each: 4 x 9 = 36, the largest pile before the rule for longer
    // amounts takes over.
    EXPECT_EQ(pile.size(), 36u);
    Tally(pile, total);
    EXPECT_EQ(total, BigInteger(9999)) << "the thousands take the first template again, valued 1000";
}

TEST_F(CurrencyTest, AboveFourDigitsOnlyTheThreeLeadingDigitsCount) {
    BigInteger total;
    auto pile = Pile(10000);
    // Five digits, so the leading 1, 0, 0 count; the zeros add nothing and one coin of 10000 is
    // left.
    ASSERT_EQ(pile.size(), 1u);
    EXPECT_EQ(pile[0]->valueString, "10000");
    pile = Pile(1234567);
    // The digits 1, 2 and 3 stand at powers 6, 5 and 4. The template is the power modulo 3, so one
    // Coin0 is worth 1000000, two Coin2 are worth 100000 each and three Coin1 are worth 10000
    // each.
    EXPECT_EQ(Tally(pile, total),
              (std::map<std::string, int>{
                  {"Coin1(Clone)=10000", 3}, {"Coin2(Clone)=100000", 2}, {"Coin0(Clone)=1000000", 1}}));
    EXPECT_EQ(total, BigInteger(1230000)) << "the 4567 is dropped";
}

TEST_F(CurrencyTest, EveryCreatedObjectIsAnnounced) {
    int created = 0;
    auto token = currency->CreatedCurrencyObject().Subscribe([&](CurrencyObject*) { ++created; });
    Pile(12);
    // 12 makes two ones and one ten, and the event fires for each of the three objects.
    EXPECT_EQ(created, 3);
}

TEST_F(CurrencyTest, BadTemplatesAndNegativeAmountsMakeNoPile) {
    EXPECT_TRUE(Pile(-5).empty());
    // A name that was never registered can be put in the list; it fails when the pile is built,
    // with a logged error and an empty result.
    currency->currencyObjectTemplatesList = {Engine::Template("NoSuchCoin")};
    EXPECT_TRUE(Pile(3).empty());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "builds no CurrencyObject"));
    // An empty list is a separate case from a bad name: there is no template to pick by the
    // digit's position.
    currency->currencyObjectTemplatesList.clear();
    EXPECT_TRUE(Pile(3).empty());
}

TEST_F(CurrencyTest, TheScatteredPileLandsOnACircleAroundTheCentre) {
    EXPECT_NEAR((CurrencyManager::CirclePosition({}, 2.0f, 0, 4) - Engine::Vector3(0, 0, 2)).magnitude(),
                0.0f, 1e-5f)
        << "the first straight along the forward axis";
    // Index 1 of 4 is a quarter turn from forward towards right, so radius 2 gives (2, 0, 0).
    EXPECT_NEAR((CurrencyManager::CirclePosition({}, 2.0f, 1, 4) - Engine::Vector3(2, 0, 0)).magnitude(),
                0.0f, 1e-5f)
        << "the second along the right axis";

    std::vector<CurrencyObject*> coins;
    auto* runner = Engine::GameObject::Create("Runner")->AddComponent<CurrencyManager>();
    Tick();
    runner->currencyObjectTemplatesList = currency->currencyObjectTemplatesList;
    // The routine fills the caller's list, so that list has to outlive it. An amount of 4 gives
    // four Coin0 objects, a quarter turn apart on the circle.
    runner->StartCoroutine(runner->SpawnCurrencyObjectsGroupCircleRoutine(
        coins, BigInteger(4), Engine::Vector3(0, 5, 0), Engine::Vector3(10, 0, 0),
        Engine::Quaternion::identity(), nullptr, 3.0f, 3.0f, 0.5f, false));
    // No tick has passed yet: the coins are created while the coroutine is being started.
    ASSERT_EQ(coins.size(), 4u);
    EXPECT_EQ(coins[0]->transform()->localScale(), Engine::Vector3::zero()) << "each punches in from nothing";
    Tick(90);
    // The centre is (10, 0, 0) and the radius 3: coin 0 is offset by 3 along z, coin 1 by 3 along
    // x, and both have come down from the spawn height of 5.
    EXPECT_NEAR((coins[0]->transform()->position() - Engine::Vector3(10, 0, 3)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((coins[1]->transform()->position() - Engine::Vector3(13, 0, 0)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(coins[0]->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST(CurrencyCatalogTest, TheLastEntryOfATypeWinsAndValidationWarnsOnce) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::LogCapture log;
    CurrencyCatalog catalog;
    catalog.name = "TestCatalog";
    auto first = Engine::UI::SpriteLibrary::Get("UI/Circle");
    auto second = Engine::UI::SpriteLibrary::Get("UI/Star");
    // The two Gems1 entries differ in number and sprite, so the lookups show which of them was
    // kept.
    catalog.entries = {{Type::Gems1, 4, first}, {Type::Coins1, 1, first}, {Type::Gems1, 7, second}};
    // Lookups use the index built here from the entries, so this follows any change to them.
    // Passing true asks for the warnings counted below.
    catalog.RebuildIndex(true);
    EXPECT_EQ(catalog.GetSprite(Type::Gems1), second);
    EXPECT_EQ(catalog.GetTmpIconIndex(Type::Gems1, -1), 7);
    // The second argument is the fallback, returned here because SkipIts2 has no entry.
    EXPECT_EQ(catalog.GetTmpIconIndex(Type::SkipIts2, -1), -1);
    EXPECT_EQ(catalog.GetSprite(Type::SkipIts2), nullptr);
    CurrencyCatalog::CurrencyData data;
    EXPECT_FALSE(catalog.TryGet(Type::SkipIts2, data));
    EXPECT_EQ(data.tmpSpriteNumber, -1);
    int duplicates = 0, missing = 0;
    for (const auto& e : log.entries()) {
        // Matched word for word, so a change to the message text breaks the count even when the
        // check itself still works.
        if (e.message.find("[CurrencyCatalog] Tipo duplicado: Gems1 en TestCatalog") != std::string::npos)
            ++duplicates;
        if (e.message.find("[CurrencyCatalog] Falta entrada para: ") != std::string::npos) ++missing;
    }
    EXPECT_EQ(duplicates, 1);
    // Gems1 and Coins1 have entries, so they are not reported. Adding another type that the check
    // covers changes this number.
    EXPECT_EQ(missing, 18);
    // A plain TEST has no fixture to restore the console, so it is done here.
    Engine::Debug::SetConsoleEnabled(true);
}

TEST_F(CurrencyTest, TheLabelChangerRewritesEveryInlinePictureTag) {
    Game::Core::Config::ABConfigsHandler::newCurrencyCatalogConfig.enabled = true;
    auto catalog = std::make_shared<CurrencyCatalog>();
    catalog->entries = {{Type::Coins2, 12, nullptr}};
    catalog->RebuildIndex(false);
    auto* go = Engine::GameObject::Create("Label");
    go->AddComponent<Engine::UI::RectTransform>();
    auto* text = go->AddComponent<Engine::UI::Text>();
    text->SetText("Get <sprite=3> now <SPRITE=40>!");
    auto* changer = go->AddComponent<Game::qmr::CurrencyCatalogTMPChanger>();
    changer->type = Type::Coins2;
    changer->currencyCatalog = catalog;
    changer->text = text;
    // The changer's fields are filled in after AddComponent, so the first rewrite is expected
    // after a tick.
    Tick();
    EXPECT_EQ(text->text(), "Get <sprite=12> now <sprite=12>!");
    text->SetText("Cost <sprite=1>");
    // No tick in between: the rewrite takes place during SetText itself.
    EXPECT_EQ(text->text(), "Cost <sprite=12>") << "again when the label's text changes";
    // Three cases: a tag without digits stays, a whole tag is rewritten in lower case, and a tag
    // cut off by the end of the string stays.
    EXPECT_EQ(
        Game::qmr::CurrencyCatalogTMPChanger::ReplaceSpriteTags("a <sprite=> b <Sprite=7> <sprite=9", 3),
        "a <sprite=> b <sprite=3> <sprite=9")
        << "only whole tags with digits are rewritten";
}

TEST_F(CurrencyTest, TheImageChangerUsesTheCatalogueOnlyWithTheNewCatalogue) {
    auto catalog = std::make_shared<CurrencyCatalog>();
    auto star = Engine::UI::SpriteLibrary::Get("UI/Star");
    catalog->entries = {{Type::GemsOutline, 0, star}};
    catalog->RebuildIndex(false);
    auto own = Engine::UI::SpriteLibrary::Get("UI/Circle");
    // Both passes give the changer the same catalogue and a fresh image, so the switch alone
    // decides which sprite is shown.
    for (bool on : {false, true}) {
        Game::Core::Config::ABConfigsHandler::newCurrencyCatalogConfig.enabled = on;
        auto* go = Engine::GameObject::Create("Icon");
        go->AddComponent<Engine::UI::RectTransform>();
        auto* image = go->AddComponent<Engine::UI::Image>();
        image->SetSprite(own);
        auto* changer = go->AddComponent<Game::qmr::CurrencyCatalogIconChanger>();
        changer->type = Type::GemsOutline;
        changer->currencyCatalog = catalog;
        changer->image = image;
        Tick();
        EXPECT_EQ(image->sprite(), on ? star : own);
    }
}

TEST(CurrencyLibraryTest, TheFirstDatabaseAndTheFirstEntryOfANameWin) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::LogCapture log;
    using namespace Game::Managers::Currency;
    CurrencyLibrary::Reset();
    auto circle = Engine::UI::SpriteLibrary::Get("UI/Circle");
    auto star = Engine::UI::SpriteLibrary::Get("UI/Star");
    // Just the first entry of the first database pairs "Coins" with the circle; the duplicate and
    // the second database both hold the star.
    CurrencyDatabase first{{{"Coins", circle}, {"Coins", star}}};
    CurrencyDatabase second{{{"Coins", star}, {"BigGems", star}}};
    CurrencyLibrary::Initialize(&first);
    CurrencyLibrary::Initialize(&second);
    EXPECT_EQ(CurrencyLibrary::GetSprite("Coins"), circle);
    // "BigGems" exists in the second database alone, so null shows that the second Initialize()
    // was ignored.
    EXPECT_EQ(CurrencyLibrary::GetSprite("BigGems"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Currency sprite for 'BigGems' not found."));
    // The databases are locals, so the static library is reset before they go out of scope.
    CurrencyLibrary::Reset();
    Engine::Debug::SetConsoleEnabled(true);
}

}  // namespace
