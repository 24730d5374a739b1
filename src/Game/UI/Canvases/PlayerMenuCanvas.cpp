/*
 * Collects the current player, level and difficulty values and writes them as one coloured
 * rich-text block. An event or the debug menu's close button reaches Toggle, which fades the
 * canvas and calls RefreshData. That fills an Info and joins the results of three static builders,
 * which read nothing but the Info. The values are a snapshot, renewed only when RefreshData runs
 * again.
 */
#include "Game/UI/Canvases/PlayerMenuCanvas.h"

#include <algorithm>
#include <cstdio>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/UI/Buttons/Others/DebugMenuButtons.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Game/qmr/DynamicDifficultySystem.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Canvases {

namespace {

// Values for the rich-text colour tag that Coloured writes.
constexpr const char* kLabel = "#C0C0C0";
constexpr const char* kPrimary = "#72E1D1";
constexpr const char* kValue = "white";
constexpr const char* kDanger = "#FF6B6B";
constexpr const char* kWarning = "#FFD166";
constexpr const char* kSuccess = "#06D6A0";
constexpr const char* kDisabled = "#999999";
constexpr const char* kAccent = "#A78BFA";

/// "0.##" / "0.###": at most that many decimals, trailing zeros dropped.
std::string Decimals(double v, int places) {
    char text[64];
    // snprintf rounds to the given places and cuts off text that would overrun the buffer.
    std::snprintf(text, sizeof text, "%.*f", places, v);
    std::string s = text;
    // Zeros are dropped only behind a decimal point, so "100" keeps its own. With two places 12.5
    // goes from "12.50" to "12.5", and 3 from "3.00" to "3".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.001 prints as "-0.00" at two places and is stripped to "-0".
    return s == "-0" ? "0" : s;
}

std::string Coloured(const char* colour, const std::string& text) {
    return std::string("<color=").append(colour).append(">").append(text).append("</color>");
}

}  // namespace

std::string PlayerMenuCanvas::BuildPlayerInfo(const Info& info) {
    static const char* const kNames[] = {"Noob", "Mid", "Strong", "Pro"};
    static const char* const kColours[] = {kDanger, kWarning, kSuccess, kPrimary};
    // Keeps the index inside both four-entry arrays, which are read in parallel: -1 shows as
    // "Noob" and 7 as "Pro".
    const int skill = std::clamp(info.skillIndex, 0, 3);
    return "<b>" + Coloured(kPrimary, "[Player Info]") + "</b> " + Coloured(kValue, info.playerName) + "\n" +
           Coloured(kLabel, "Skill") + ": <b>" + Coloured(kColours[skill], kNames[skill]) + "</b>\n";
}

std::string PlayerMenuCanvas::BuildLevelInfo(const Info& info) {
    // Best distance divided by attempts: 150 over 4 attempts gives 37.5. With no attempts it is 0,
    // which avoids dividing by zero.
    const double average = info.attempts > 0 ? info.bestDistance / info.attempts : 0.0;
    return "<b>" + Coloured(kPrimary, "[Level]") + "</b> " + Coloured("white", info.scenePath) + "\n" +
           Coloured(kLabel, "distance") + ": " + Coloured("white", Decimals(info.bestDistance, 2)) + "   " +
           Coloured(kLabel, "attempts") + ": " + Coloured("white", std::to_string(info.attempts)) + "   " +
           "<b>" + Coloured(kLabel, "=&gt;") + "</b> " + Coloured(kSuccess, Decimals(average, 2)) + "\n";
}

std::string PlayerMenuCanvas::BuildDifficultyInfo(const Info& info) {
    std::string text =
        "<b>" + Coloured(kPrimary, "[Dynamic Difficulty]") + "</b>\n" + Coloured(kLabel, "State") + ": ";
    // When disabled, a dash replaces the level, though the stored level may not be 0. The gravity
    // line below is written in both states.
    if (info.difficultyEnabled)
        text += Coloured(kSuccess, "ENABLED") + "   " + Coloured(kLabel, "Level") + ": " +
                Coloured(kPrimary, std::to_string(info.difficultyLevel)) + "\n";
    else
        text += Coloured(kDisabled, "DISABLED") + "   " + Coloured(kLabel, "Level") + ": " +
                Coloured(kDisabled, "-") + "\n";
    text += Coloured(kLabel, "gravity.y") + ": " + Coloured(kAccent, Decimals(info.gravityY, 3)) + "   " +
            Coloured(kLabel, "attemptsToBestDistance") + ": " +
            Coloured(kWarning, std::to_string(info.attemptsToBestDistance)) + "\n";
    return text;
}

void PlayerMenuCanvas::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void PlayerMenuCanvas::SubscribeToEvents() {
    // The event is static and can outlive this canvas, so the subscription has to be paired with
    // UnsubscribeFromEvents.
    onPressedPlayerSegmentsMenu.Subscribe(this, &PlayerMenuCanvas::Toggle);
    // The debug menu's close button closes this readout as well.
    Buttons::Others::DebugMenuCloseButton::onPressed.Subscribe(this, [this] { Toggle(false); });
}

void PlayerMenuCanvas::UnsubscribeFromEvents() {
    onPressedPlayerSegmentsMenu.Unsubscribe(this, &PlayerMenuCanvas::Toggle);
    // The handler was a lambda, so it is removed by its owner alone.
    Buttons::Others::DebugMenuCloseButton::onPressed.Unsubscribe(this);
}

void PlayerMenuCanvas::Toggle(bool on) {
    Utils::Others::Extensions::DoToggleFadeAndInteractableTween(canvasGroup.get(), on, 0.5f, true);
    // Runs on closing as well as on opening.
    RefreshData();
}

void PlayerMenuCanvas::RefreshData() {
    Engine::UI::Text* text = debugTxt.get();
    if (text == nullptr) return;
    // Without rich text the label would show the colour and bold tags as plain characters.
    text->SetRichText(true);
    Info info;
    // Must come before the saved data is read, as the path is the key for the best distance.
    if (scenesManager != nullptr) info.scenePath = scenesManager->GetActiveScenePath();
    if (persistentDataManager != nullptr) {
        info.skillIndex = persistentDataManager->GetPlayerIndexSkill();
        info.bestDistance = persistentDataManager->GetLevelCurrentBestDistance(info.scenePath);
        info.attempts = persistentDataManager->GetCurrentLevelAttemptCount();
        info.difficultyLevel = persistentDataManager->DynamicDifficultyLevel();
        info.attemptsToBestDistance = persistentDataManager->GetLevelCurrentAttemptSinceBestDistance();
    }
    // Static state, read even when both managers are null; the other fields then keep their
    // defaults.
    info.difficultyEnabled = qmr::DynamicDifficultySystem::IsEnabled();
    info.gravityY = qmr::DynamicDifficultySystem::DynamicGravity().y;
    text->SetText(BuildPlayerInfo(info) + "\n" + BuildLevelInfo(info) + "\n" + BuildDifficultyInfo(info));
}

void PlayerMenuCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(canvasGroup);
    map.Remap(debugTxt);
}

}  // namespace Game::UI::Canvases
