/*
 * Opens and closes the debug menu on two button events and writes one line relating the level's
 * best distance to its attempt count. Toggle drives the fade and then calls Refresh, which reads
 * both managers and hands the numbers to a static formatter. The line is a snapshot taken at that
 * moment and does not follow later changes by itself.
 */
#include "Game/UI/Canvases/DebugMenuCanvas.h"

#include <cmath>
#include <sstream>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/UI/Buttons/Others/DebugMenuButtons.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::UI::Canvases {

using Buttons::Others::DebugMenuCloseButton;
using Buttons::Others::SecretLevelSelectButton;

void DebugMenuCanvas::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
}

void DebugMenuCanvas::Awake() {
    // Subscribed from Awake until OnDestroy and not per enable, so the events are still heard
    // while the component is disabled.
    _subscriptions.push_back(
        SecretLevelSelectButton::onPressedRequiredTimes.Subscribe([this] { Toggle(true); }));
    _subscriptions.push_back(DebugMenuCloseButton::onPressed.Subscribe([this] { Toggle(false); }));
}

void DebugMenuCanvas::OnDestroy() {
    _subscriptions.clear();
    GameBehaviour::OnDestroy();
}

void DebugMenuCanvas::Toggle(bool on) {
    _open = on;
    if (Engine::UI::CanvasGroup* group = canvasGroup.get())
        Utils::Others::Extensions::DoToggleFadeAndInteractableTween(group, on, FadeSeconds, true);
    Refresh();
}

void DebugMenuCanvas::Refresh() {
    Engine::UI::Text* text = distanceOverAttemptTxt.get();
    if (text == nullptr || persistentDataManager == nullptr) return;
    // Without a scenes manager the lookup still runs, with an empty path.
    const std::string path = scenesManager != nullptr ? scenesManager->GetActiveScenePath() : std::string();
    const float distance = persistentDataManager->GetLevelCurrentBestDistance(path);
    const int attempts = persistentDataManager->GetCurrentLevelAttemptCount();
    text->SetText(DistanceOverAttemptText(distance, attempts));
}

// A distance of 120 over 4 attempts gives "distance: 120 attempt: 4 => 30". With 0 attempts, a
// distance of 5 ends in "Infinity" and a distance of 0 in "NaN".
std::string DebugMenuCanvas::DistanceOverAttemptText(float distance, int attempts) {
    // With no attempt yet the quotient is infinite or not a number, and shown as such.
    const double ratio = static_cast<double>(distance) / static_cast<double>(attempts);
    std::ostringstream out;
    out << "distance: " << distance << " attempt: " << attempts << " => ";
    // Spelled out by hand because the text a stream writes for these values differs between
    // standard libraries.
    if (std::isnan(ratio))
        out << "NaN";
    else if (std::isinf(ratio))
        out << (ratio < 0 ? "-Infinity" : "Infinity");
    else
        out << ratio;
    return out.str();
}

}  // namespace Game::UI::Canvases
