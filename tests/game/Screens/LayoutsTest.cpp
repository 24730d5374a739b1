// The layout pickers, the top bar's fades, the navigation buttons, text affixes, the authored
// layout file, the stored volume, the rate prompt's moment and the screens built into a level.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Game/Content/Screens/ScreenLayout.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameStates/GameState.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/PlaneTierUpgradedSignal.h"
#include "Game/UI/Buttons/Others/DebugMenuButtons.h"
#include "Game/UI/Buttons/Others/NavigationButton.h"
#include "Game/UI/Canvases/LikeUsCanvas.h"
#include "Game/UI/Canvases/PlayerMenuCanvas.h"
#include "Game/UI/Canvases/TopBarCanvas.h"
#include "Game/UI/Handlers/TopBarABHandler.h"
#include "Game/UI/Navigation/LayoutVariants.h"
#include "Game/UI/Navigation/NavigationController.h"
#include "Game/UI/Others/LoadingScreenFade.h"
#include "Game/UI/Popups/Settings/DiscordButton.h"
#include "Game/UI/Popups/Settings/LanguageSelectionPopup.h"
#include "Game/UI/Popups/Settings/SettingsPopup.h"
#include "Game/UI/Utils/TextPrefixSuffix.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "ScreensFixture.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "platform/RatePrompt/RatePrompt.h"

namespace ScreensTest {
namespace {

using Game::Content::Screens::LayoutElement;
using Game::Content::Screens::ScreenLayout;

// Creates a parentless object that already has a RectTransform, so a test can add UI components to
// it or read anchoredPosition straight away.
Engine::GameObject* Obj(const char* name) {
    auto* go = Engine::GameObject::Create(name);
    go->AddComponent<Engine::UI::RectTransform>();
    return go;
}

class LayoutsTest : public ScreensFixture {};

TEST_F(LayoutsTest, TheTopBarLayoutFollowsIndexPanelAndAnIndexOutsideKeepsTheDefault) {
    auto* handler = Obj("TopBar")->AddComponent<Game::UI::Handlers::TopBarABHandler>();
    std::vector<Engine::GameObject*> v(6);
    // Only object 0 starts active, and each object is the sole member of the layout with its own
    // index, so activeSelf shows directly which layout is in force.
    for (int i = 0; i < 6; ++i) {
        v[static_cast<size_t>(i)] = Obj("v");
        v[static_cast<size_t>(i)]->SetActive(i == 0);
        handler->layouts[static_cast<size_t>(i)] = {v[static_cast<size_t>(i)]};
    }
    // With six layouts, 6 is one past the end, -1 is below the start and 42 is far outside. They
    // run before any valid index, so object 0 is still active only because Apply left the starting
    // state alone.
    for (int bad : {6, -1, 42}) {
        handler->Apply(bad);
        EXPECT_TRUE(v[0]->activeSelf()) << bad;
    }
    handler->Apply(0);
    EXPECT_TRUE(v[0]->activeSelf());
    // Going from 0 to 3 checks both halves of a switch: layout 3 comes on and layout 0, which was
    // active, goes off.
    handler->Apply(3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v[static_cast<size_t>(i)]->activeSelf(), i == 3) << i;
}

TEST_F(LayoutsTest, VariantPickersTakeTheFirstOutsideTheListAndDoNothingWhenOff) {
    // The value of shown is a position in the two-entry list {a, b}. Index 1 shows b, while 2 and
    // -1 are outside the list and fall back to entry 0, which is also the default object. When
    // enabled is false the expected value is -1: neither object stays active, even though a starts
    // active.
    struct Case {
        bool enabled;
        int index;
        int shown;  // -1: none
    };
    for (const Case& c : {Case{true, 1, 1}, Case{true, 2, 0}, Case{true, -1, 0}, Case{false, 1, -1}}) {
        // Each case gets new objects, so a lift or a hidden object from one case cannot carry over
        // into the next.
        auto* nav = Obj("Nav")->AddComponent<NavigationBarABHandler>();
        Engine::GameObject* a = Obj("A");
        Engine::GameObject* b = Obj("B");
        // Starting with a on and b off means that the case for index 1 has to turn one off and the
        // other on, not just confirm the starting state.
        b->SetActive(false);
        auto* lifted = Obj("Lifted")->GetComponent<Engine::UI::RectTransform>();
        auto* hidden = Obj("Hidden");
        nav->navigationBarDefault = a;
        nav->navigationBarsObjectList = {a, b};
        nav->moveUpObjects = {lifted};
        nav->navBarDisabledObjects = {hidden};
        nav->Apply(c.enabled, c.index);
        EXPECT_EQ(a->activeSelf(), c.shown == 0) << c.index;
        EXPECT_EQ(b->activeSelf(), c.shown == 1) << c.index;
        // The lift and the hiding depend on enabled alone. An index outside the list still moves
        // the object up by 50 and hides the other one, while a disabled record leaves y at 0 and
        // the object active.
        EXPECT_FLOAT_EQ(lifted->anchoredPosition().y, c.enabled ? 50.0f : 0.0f);
        EXPECT_EQ(hidden->activeSelf(), !c.enabled);

        // The floating buttons go through the same four cases, because this picker has to follow
        // the same rule for the index and the off switch as the navigation bar.
        auto* floating = Obj("Floating")->AddComponent<FloatingButtonsHandler>();
        Engine::GameObject* f0 = Obj("F0");
        Engine::GameObject* f1 = Obj("F1");
        f1->SetActive(false);
        floating->floatingButtonsDefault = f0;
        floating->floatingButtonsObjectList = {f0, f1};
        floating->Apply(c.enabled, c.index);
        EXPECT_EQ(f0->activeSelf(), c.shown == 0);
        EXPECT_EQ(f1->activeSelf(), c.shown == 1);
    }
}

TEST_F(LayoutsTest, TheTopBarHidesForTheLaunchAndReturnsOnTheUpgradeScreen) {
    auto* go = Obj("TopBar");
    auto* bar = go->AddComponent<Game::UI::Canvases::TopBarCanvas>();
    bar->canvasTopBar = go->AddComponent<Engine::UI::CanvasGroup>();
    using Game::Core::GameStates::GameState;
    auto& signal = Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameStateChangedSignal>();
    // The arguments are the state being left and then the state being entered, so the three
    // dispatches form one chain: Idle, Launch, InFlight, Idle.
    signal.Dispatch(GameState::Idle, GameState::Launch);
    // The fade needs time to run, and alpha is then compared with its exact end value, so the wait
    // must be longer than the whole fade.
    Seconds(0.4);
    EXPECT_FLOAT_EQ(bar->canvasTopBar->alpha(), 0.0f);
    EXPECT_FALSE(bar->canvasTopBar->blocksRaycasts());
    // Entering InFlight must not bring the bar back. The wait is as long as for the other steps,
    // so a fade started by mistake would show up in alpha.
    signal.Dispatch(GameState::Launch, GameState::InFlight);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(bar->canvasTopBar->alpha(), 0.0f) << "other states change nothing";
    // Idle is the state that brings the bar back, and input has to return together with the alpha.
    signal.Dispatch(GameState::InFlight, GameState::Idle);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(bar->canvasTopBar->alpha(), 1.0f);
    EXPECT_TRUE(bar->canvasTopBar->interactable());
}

TEST_F(LayoutsTest, ClickingTheSelectedNavigationButtonSelectsItAgainWithoutItsAction) {
    auto* go = Obj("Nav");
    auto* controller = go->AddComponent<NavigationController>();
    std::vector<Game::UI::Buttons::Others::NavigationButton*> buttons;
    // The wiring goes both ways: each button knows its controller, and the controller's list gives
    // each button its index. Both are in place before the first frame, after which button 1 of the
    // three is expected to be selected.
    for (int i = 0; i < 3; ++i) {
        auto* b = Obj("B")->AddComponent<Game::UI::Buttons::Others::NavigationButton>();
        b->navController = controller;
        controller->navigationButtons.emplace_back(b);
        buttons.push_back(b);
    }
    Frames(1);
    EXPECT_TRUE(buttons[1]->IsSelected()) << "home at the start";
    int shopActions = 0;
    // Only button 0 is counted. The first click moves the selection from button 1 to button 0 and
    // raises OnSelected; the second finds button 0 already selected and must not raise it again,
    // so the count stays at 1.
    buttons[0]->OnSelected.Subscribe(buttons[0], [&] { ++shopActions; });
    buttons[0]->OnClick();
    buttons[0]->OnClick();
    EXPECT_EQ(shopActions, 1);
    EXPECT_TRUE(buttons[0]->IsSelected());
    EXPECT_FALSE(buttons[1]->IsSelected());
}

TEST_F(LayoutsTest, APrefixWrapsEachNewTextOnce) {
    auto* go = Obj("Label");
    auto* label = go->AddComponent<Engine::UI::Text>();
    auto* affix = go->AddComponent<Game::UI::Utils::TextPrefixSuffix>();
    affix->prefix = "x";
    affix->label = label;
    label->SetText("5");
    Frames(2);
    EXPECT_EQ(label->text(), "x5");
    // The label now holds \"x5\", and the bare \"5\" is set again. It counts as new text although
    // it equals the previous raw text, so the affix must not skip it merely because it has wrapped
    // the same string before.
    label->SetText("5");
    Frames(2);
    EXPECT_EQ(label->text(), "x5");
    // No text is set during these frames. An affix that wrapped whatever it found on each frame
    // would turn \"x5\" into \"xx5\" here.
    Frames(3);
    EXPECT_EQ(label->text(), "x5");
}

TEST_F(LayoutsTest, AMissingOrDamagedLayoutFileLeavesTheBuiltInLayout) {
    LayoutElement builtIn;
    builtIn.position = {10, 20};
    builtIn.fontSize = 40;
    // The three texts fail at different depths: one is not JSON at all, one has a number where the
    // elements should be, and one has an array at its root. Each must give a usable layout that
    // hands back the element passed in as the fallback.
    for (const char* text : {"not json", "{\"elements\": 3}", "[]"}) {
        ScreenLayout layout = ScreenLayout::FromText(text);
        EXPECT_FALSE(layout.loadedFromFile()) << text;
        EXPECT_EQ(layout.Element("TopBar", builtIn).position, builtIn.position);
    }
    // Fallback works field by field inside a readable element. The position becomes (1, 2) and the
    // colour's red becomes 1, while \"big\" is not a number, so the font size stays at the 40 of
    // the fallback.
    ScreenLayout layout = ScreenLayout::FromText(
        R"({"elements": {"TopBar": {"position": [1, 2], "fontSize": "big", "color": "#FF0000"}}})");
    LayoutElement e = layout.Element("TopBar", builtIn);
    EXPECT_EQ(e.position, Engine::Vector2(1, 2));
    EXPECT_FLOAT_EQ(e.fontSize, 40.0f) << "a damaged field keeps its built-in value";
    EXPECT_FLOAT_EQ(e.color.r, 1.0f);
    EXPECT_TRUE(ScreenLayout::Get().loadedFromFile()) << "the shipped layout reads";
}

TEST_F(LayoutsTest, AStoredVolumeIsClampedAndANonNumberReadsAsOne) {
    // The write is held as a function, so it happens when its case is run. All cases share one
    // key, and stored values written while the table was being built would overwrite each other.
    struct Case {
        std::function<void()> store;
        float expected;
    };
    // Numbers are clamped to the range 0 to 1, so 7 reads as 1 and -2 as 0. A string under the key
    // and a missing key both read as full volume. The deletion comes last, so this test leaves no
    // stored volume behind.
    for (const auto& c : {Case{[] { Engine::PlayerPrefs::SetFloat("volume", 0.4f); }, 0.4f},
                          Case{[] { Engine::PlayerPrefs::SetFloat("volume", 7.0f); }, 1.0f},
                          Case{[] { Engine::PlayerPrefs::SetFloat("volume", -2.0f); }, 0.0f},
                          Case{[] { Engine::PlayerPrefs::SetString("volume", "loud"); }, 1.0f},
                          Case{[] { Engine::PlayerPrefs::DeleteKey("volume"); }, 1.0f}}) {
        c.store();
        EXPECT_FLOAT_EQ(Game::UI::Popups::Settings::SettingsPopup::StoredVolume(), c.expected);
    }
}

TEST_F(LayoutsTest, TheLanguageListOffersOnlyCompleteLanguages) {
    auto codes = Game::UI::Popups::Settings::LanguageSelectionPopup::CompleteLanguages();
    // This has to be an ASSERT, because calling front() on an empty vector is undefined.
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), "EN");
    for (const auto& code : codes) EXPECT_NE(code, "FR") << "no French table ships";
}

}  // namespace
}  // namespace ScreensTest

namespace ScreensTest {
namespace {

TEST_F(LayoutsTest, TheCommunityButtonShowsInsideTheDistanceBandAtItsPlaceOnly) {
    // Taken by reference, so that the two writes below change the shared config and not a local
    // copy.
    auto& config = Game::Core::Config::ABConfigsHandler::discordConfig;
    config.enabled = true;
    config.indexDiscordPosition = 0;
    Enter(pool[0]);
    auto* go = Obj("Discord");
    auto* button = go->AddComponent<Game::UI::Popups::Settings::DiscordButton>();
    button->scenesManager = scenesManager;
    button->persistentDataManager = manager.get();
    struct Case {
        float best;
        int displayIndex;
        bool shown;
    };
    // Both ends of the band are included: 400 and 800 show the button, 399 and 801 hide it. In the
    // last case 600 is well inside the band, but the button's place 1 differs from the configured
    // place 0, so it stays hidden.
    for (const Case& c : {Case{400, 0, true}, Case{800, 0, true}, Case{399, 0, false}, Case{801, 0, false},
                          Case{600, 1, false}}) {
        // The distance is stored under the scene path of the level entered above. The button is
        // then updated by hand, after its place has been set, so that both inputs are current when
        // it decides.
        manager->SetLevelCurrentBestDistance(c.best, pool[0]->scenePath, 0.5f);
        button->displayIndex = c.displayIndex;
        button->UpdateButton();
        EXPECT_EQ(go->activeSelf(), c.shown) << c.best << " at place " << c.displayIndex;
    }
}

}  // namespace
}  // namespace ScreensTest

namespace ScreensTest {
namespace {

TEST(PlayerMenuRules, TheSkillIsClampedToItsFourNamesAndNoAttemptAveragesZero) {
    using Game::UI::Canvases::PlayerMenuCanvas;
    struct Case {
        int index;
        const char* name;
    };
    // The names run Noob, Mid, Strong, Pro for indices 0 to 3, so 7 is clamped to Pro and -1 to
    // Noob. The angle brackets in the searched text make the name match only as the whole content
    // of a tag.
    for (const Case& c : {Case{7, ">Pro<"}, Case{-1, ">Noob<"}, Case{1, ">Mid<"}, Case{2, ">Strong<"}}) {
        PlayerMenuCanvas::Info info;
        info.skillIndex = c.index;
        EXPECT_NE(PlayerMenuCanvas::BuildPlayerInfo(info).find(c.name), std::string::npos) << c.index;
    }
    // The average is the best distance divided by the attempts. With no attempts it must print 0
    // and not the result of a division by zero; with 4 attempts, 123.456 / 4 = 30.864 prints as
    // 30.86. The best distance itself is rounded to two decimals, 123.46.
    PlayerMenuCanvas::Info level;
    level.bestDistance = 123.456f;
    level.attempts = 0;
    const std::string none = PlayerMenuCanvas::BuildLevelInfo(level);
    EXPECT_NE(none.find("<color=#06D6A0>0</color>"), std::string::npos) << none;
    EXPECT_NE(none.find("<color=white>123.46</color>"), std::string::npos) << none;
    level.attempts = 4;
    EXPECT_NE(PlayerMenuCanvas::BuildLevelInfo(level).find("<color=#06D6A0>30.86</color>"),
              std::string::npos);
    // Apart from gravity this record keeps its default values, and those must read as DISABLED. A
    // whole number such as -40 is printed without decimals.
    PlayerMenuCanvas::Info off;
    off.gravityY = -40.0f;
    const std::string difficulty = PlayerMenuCanvas::BuildDifficultyInfo(off);
    EXPECT_NE(difficulty.find("DISABLED"), std::string::npos);
    EXPECT_NE(difficulty.find("<color=#A78BFA>-40</color>"), std::string::npos) << difficulty;
}

}  // namespace
}  // namespace ScreensTest

namespace ScreensTest {
namespace {

TEST_F(LayoutsTest, ThePlayerMenuOpensFromItsPageAndTheDebugMenusCloseButtonClosesIt) {
    using Game::UI::Canvases::PlayerMenuCanvas;
    auto* go = Obj("PlayerMenu");
    auto* menu = go->AddComponent<PlayerMenuCanvas>();
    menu->canvasGroup = go->AddComponent<Engine::UI::CanvasGroup>();
    // The menu starts transparent, so the alpha of 1 further down can only come from the open
    // event.
    menu->canvasGroup->SetAlpha(0.0f);
    auto* text = Engine::GameObject::Create("Readout", go->transform());
    text->AddComponent<Engine::UI::RectTransform>();
    menu->debugTxt = text->AddComponent<Engine::UI::Text>();
    menu->SubscribeToEvents();  // the game's event subscriber does this on enable
    Frames(1);

    PlayerMenuCanvas::onPressedPlayerSegmentsMenu.Invoke(true);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(menu->canvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(menu->canvasGroup->interactable());
    EXPECT_NE(menu->debugTxt->text().find("[Player Info]"), std::string::npos);

    // Closing has two stages. Input is checked before a single frame has run, so it must go inside
    // the event call itself, while the alpha reaches 0 only after the fade. This keeps a fading
    // menu from taking more presses.
    Game::UI::Buttons::Others::DebugMenuCloseButton::onPressed.Invoke();
    EXPECT_FALSE(menu->canvasGroup->interactable()) << "input goes at once";
    Seconds(0.6);
    EXPECT_FLOAT_EQ(menu->canvasGroup->alpha(), 0.0f);

    // The event is static and not tied to one menu, so a menu keeps reacting to it until it
    // unsubscribes. The same call that opened the menu before must now leave the alpha at 0.
    menu->UnsubscribeFromEvents();
    PlayerMenuCanvas::onPressedPlayerSegmentsMenu.Invoke(true);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(menu->canvasGroup->alpha(), 0.0f) << "no longer listening";
}

TEST_F(LayoutsTest, TheRatePromptShowsOnceOnTheFirstLevelWhenATierShowEndsAtEngineTierTwo) {
    using Game::UI::Canvases::LikeUsCanvas;
    using Halvorn::SignalHub::SignalHub;
    // Steps per tier turn a tier into an upgrade level: tier 2 is stored as 2 * steps. With zero
    // steps every case would store level 0 and the tiers could not be told apart, hence the
    // ASSERT.
    const int steps = upgradesManager->GetStepsTiersCount();
    ASSERT_GT(steps, 0);
    // The request count is static, so it is cleared before the test and again at its end;
    // otherwise requests made by other tests would be counted here.
    Platform::RatePrompt::RatePrompt::Reset();
    // The prompt of the level scene being played (each scene load brings a fresh one).
    auto makePrompt = [&] {
        auto* go = Obj("LikeUs");
        auto* prompt = go->AddComponent<LikeUsCanvas>();
        prompt->canvas = go->AddComponent<Engine::UI::Canvas>();
        prompt->yesButton =
            Engine::GameObject::Create("Yes", go->transform())->AddComponent<Engine::UI::Button>();
        prompt->scenesManager = scenesManager;
        prompt->upgradesManager = upgradesManager;
        Frames(1);
        EXPECT_FALSE(prompt->IsShown());
        return prompt;
    };
    struct Case {
        size_t level;
        int engineTier;
        bool tierShowEnded;
        bool shown;
    };
    // Each of the first four rows breaks one condition of the last row. The row that shows the
    // prompt must stay last, because after the loop the variable prompt still points to that one
    // and its yes button is pressed.
    const Case cases[] = {{0, 1, true, false},   // tier 1
                          {1, 2, true, false},   // not the first level of its list
                          {0, 2, false, false},  // the show only began
                          {0, 3, true, false},   // past tier 2
                          {0, 2, true, true}};
    LikeUsCanvas* prompt = nullptr;
    for (const Case& c : cases) {
        Enter(pool[c.level]);
        manager->SetUpgradeLevel(UpgradeType::Engine, c.engineTier * steps, pool[c.level]->scenePath);
        prompt = makePrompt();
        // The signal carries true when the tier show begins and false when it ends, so the case's
        // flag is inverted.
        SignalHub::Get<Game::Signals::PlaneTierUpgradedSignal>().Dispatch(!c.tierShowEnded);
        EXPECT_EQ(prompt->IsShown(), c.shown) << "level " << c.level << ", tier " << c.engineTier;
    }
    prompt->yesButton->Press();
    EXPECT_FALSE(prompt->IsShown());
    EXPECT_EQ(Platform::RatePrompt::RatePrompt::requestCount(), 1) << "yes opens the rating dialog";
    // The level and the engine tier are still those of the case that showed the prompt, so every
    // other condition holds again. Only the prompt's memory of having been shown keeps it hidden.
    SignalHub::Get<Game::Signals::PlaneTierUpgradedSignal>().Dispatch(false);
    EXPECT_FALSE(prompt->IsShown()) << "once per scene";
    Platform::RatePrompt::RatePrompt::Reset();
}

TEST_F(LayoutsTest, ALoadingScreenIsPickedFromTheRecordEachTimeItShowsAndOnlyOverAClosedIris) {
    auto* go = Engine::GameObject::Create("LoadingScreens");
    // The object stays inactive while the component is added and its list is filled. Activation is
    // what makes the pick, so it must not happen before the list is complete.
    go->SetActive(false);
    auto* handler = go->AddComponent<LoadingScreensABHandler>();
    std::vector<Engine::GameObject*> art;
    for (int i = 0; i < 3; ++i) {
        art.push_back(Engine::GameObject::Create("Art", go->transform()));
        handler->loadingScreens.push_back({{art.back()}});
    }
    // The record holds a list of candidates. A single entry leaves nothing to chance, so the first
    // pick can be checked exactly, and without running a frame.
    Game::Core::Config::ABConfigsHandler::loadingScreensConfig.screenIndex = {2};
    go->SetActive(true);
    EXPECT_EQ(handler->shownIndex(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(art[static_cast<size_t>(i)]->activeSelf(), i == 2) << i;
    Game::Core::Config::ABConfigsHandler::loadingScreensConfig.screenIndex = {0, 1};
    std::set<int> seen;
    // Switching off and on again forces a new pick. If both candidates are equally likely, forty
    // rounds miss one of them with a chance of about 2 in 2^40. Comparing the whole set also
    // proves that screen 2, picked earlier, is no longer a candidate.
    for (int i = 0; i < 40; ++i) {
        go->SetActive(false);
        go->SetActive(true);
        seen.insert(handler->shownIndex());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    handler->Show(5);
    for (auto* a : art) EXPECT_FALSE(a->activeSelf()) << "an index outside the list shows none";
    // The config is static and outlives this test, so it is left with a single screen.
    Game::Core::Config::ABConfigsHandler::loadingScreensConfig.screenIndex = {0};

    using Game::UI::Others::LoadingScreenFade;
    EXPECT_FLOAT_EQ(LoadingScreenFade::AlphaFor(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(LoadingScreenFade::AlphaFor(0.0f), 1.0f);
    // At 0.2 the alpha is already down to 0.5, where a plain 1 - x would give 0.8. The art
    // therefore fades faster than the iris opens, and is fully opaque only at 0.
    EXPECT_FLOAT_EQ(LoadingScreenFade::AlphaFor(0.2f), 0.5f);
}

}  // namespace
}  // namespace ScreensTest
