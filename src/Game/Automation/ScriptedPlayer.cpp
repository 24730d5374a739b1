/*
 * Plays a parsed script in the running game by feeding the mouse position and button 0, aimed at
 * where the scene's objects are at that moment. EnsureRunning creates one player object that
 * survives scene loads; its Start parses the script and starts Play, which awaits one step after
 * another through RunStep. Steps wait for the game to reach the right state up to a deadline, and
 * one that cannot be done is logged and passed over. The button may stay down from one step to the
 * next, as from Pull to Release, and _pressed remembers that. Since the scene can reload during a
 * wait, the handler is asked for again rather than trusted across frames.
 */
#include "Game/Automation/ScriptedPlayer.h"

#include <algorithm>
#include <memory>

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/UI/Buttons/Others/MultiplyCoinsButton.h"
#include "Game/UI/Buttons/Others/RewardRelayButtons.h"
#include "Game/UI/Buttons/Others/UpgradeCardButton.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/Others/UpgradeCard.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Game/UI/Popups/LevelComplete/LevelCompletePopup.h"
#include "Game/qmr/PowerBar.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Input.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Screen.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"

namespace Game::Automation {

using Engine::Vector2;
using Engine::Vector3;
using Handlers::GameplayHandler;

namespace {

// The settings outlive the player made from them, so EnsureRunning can make another one if the
// first is destroyed.
struct State {
    std::unique_ptr<ScriptedPlayer::Settings> settings;
    Engine::Ref<ScriptedPlayer> player;
};

// A local static is built on first use, so the state is ready whichever static method is called
// first.
State& Shared() {
    static State state;
    return state;
}

// Keeps a point at least one pixel inside the screen: at a width of 1080, x = 1100 becomes 1079.
// std::clamp needs its low bound no higher than its high one, so the screen must be at least 2
// pixels each way.
Vector2 ClampToScreen(Vector2 p) {
    const float w = static_cast<float>(Engine::Screen::width()),
                h = static_cast<float>(Engine::Screen::height());
    return {std::clamp(p.x, 1.0f, w - 1.0f), std::clamp(p.y, 1.0f, h - 1.0f)};
}

// Null when any link from handler to body is missing, so callers test one result instead of four.
// The body belongs to the plane model; fetch it again after a wait.
Engine::Rigidbody* MainBody(GameplayHandler* handler) {
    auto* plane = handler != nullptr ? handler->plane.get() : nullptr;
    auto* model = plane != nullptr ? plane->GetPlaneModel() : nullptr;
    return model != nullptr ? model->mainRigidbody.get() : nullptr;
}

// Tells only whether the object is active, its parents included. Whether a press would count is a
// separate question, which callers put to IsInteractable.
bool Shown(const Engine::Behaviour* b) {
    return b != nullptr && b->gameObject()->activeInHierarchy();
}

/// The panel's button for a video choice, when it shows one.
Engine::UI::Button* VideoChoiceButton(UI::Others::AfterCrashPanel* panel, bool multiply) {
    Engine::Behaviour* choice = nullptr;
    if (multiply)
        choice = panel->multiplyCoinsButton.get();
    else
        choice = panel->gameObject()->GetComponentInChildren<UI::Buttons::Others::DoubleCoinsButton>(false);
    // A choice without a button component and a hidden button both come out as null, which
    // VideoChoice reads as "not offered".
    auto* button = choice != nullptr ? choice->GetComponent<Engine::UI::Button>() : nullptr;
    return Shown(button) ? button : nullptr;
}

/// A panel's way out, as a player looks for it: a button named like "Close" or "Later".
bool IsWayOut(const Engine::UI::Button* button) {
    // Works on a lower-case copy, so "CloseButton" and "btn_close" both match. The lambda takes
    // unsigned char because tolower is undefined for negative values.
    std::string name = button->gameObject()->name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("close") != std::string::npos || name.find("later") != std::string::npos ||
           name.find("nothanks") != std::string::npos;
}

/// When something covers the button (a popup opened over the level), the covering panel's
/// close button; null when the button is on top or the cover has no way out.
Engine::UI::Button* CoverWayOut(Engine::UI::Button* button, Vector2 at) {
    // Kept between calls to reuse its memory, hence the clear. Nothing in it may be used after the
    // next call.
    static std::vector<Engine::UI::RaycastResult> hits;
    hits.clear();
    Engine::UI::EventSystem::RaycastAll(at, hits);
    // The first hit is taken as the topmost one. With no hit at all, nothing covers the button.
    if (hits.empty() || !hits.front().isValid()) return nullptr;
    Engine::Transform* top = hits.front().gameObject->transform();
    for (Engine::Transform* t = top; t != nullptr; t = t->parent())
        if (t == button->transform()) return nullptr;  // the button itself, or its label
    // Climbs from the covering object and searches the whole subtree at each level, so the way out
    // nearest to the cover is found before one in a panel further out. The button itself is left
    // out, as the higher levels may contain it too.
    for (Engine::Transform* t = top; t != nullptr; t = t->parent()) {
        for (Engine::UI::Button* candidate :
             t->gameObject()->GetComponentsInChildren<Engine::UI::Button>(false))
            if (candidate != button && IsWayOut(candidate) && candidate->IsInteractable()) return candidate;
    }
    return nullptr;
}

}  // namespace

// Replaces the stored settings only. A player already running keeps the copy it got in
// EnsureRunning, so this has to come first.
void ScriptedPlayer::Configure(Settings settings) {
    Shared().settings = std::make_unique<Settings>(std::move(settings));
}

bool ScriptedPlayer::configured() {
    return Shared().settings != nullptr;
}

ScriptedPlayer* ScriptedPlayer::instance() {
    return Shared().player.get();
}

// Does nothing without settings or while a player lives, so it can be called again and again and
// still leaves one player.
void ScriptedPlayer::EnsureRunning() {
    State& state = Shared();
    if (!state.settings || state.player) return;
    Engine::GameObject* go = Engine::GameObject::Create("ScriptedPlayer");
    // A script runs over several attempts and each one reloads the scene; the coroutine would die
    // with an ordinary object.
    Engine::Object::DontDestroyOnLoad(go);
    auto* player = go->AddComponent<ScriptedPlayer>();
    // Start reads the script text from _settings, so they must be filled in before it runs.
    player->_settings = *state.settings;
    state.player = player;
}

// Destroys the player at once, which lets OnDestroy lift a held button, and then forgets the
// settings; EnsureRunning stays idle until Configure is called again.
void ScriptedPlayer::Reset() {
    State& state = Shared();
    if (ScriptedPlayer* player = state.player.get()) Engine::Object::DestroyImmediate(player->gameObject());
    state.player = nullptr;
    state.settings.reset();
}

void ScriptedPlayer::Start() {
    _steps = InputScript::Parse(_settings.scriptText);
    Engine::Debug::Log("[InputScript] playing " + std::to_string(_steps.size()) + " steps" +
                       (_settings.repeat ? ", attempt after attempt" : ""));
    StartCoroutine(Play());
}

// The fed button state is not the player's own, so a press cut short in the middle of a step would
// otherwise stay down after it is gone.
void ScriptedPlayer::OnDestroy() {
    if (_pressed) Engine::Input::FeedMouseButton(0, false);
}

// Runs the list once, or over and over with repeat. An empty list never repeats: with no step to
// await, the loop would spin without giving a frame back.
Engine::Routine ScriptedPlayer::Play() {
    do {
        ++_attempt;
        for (size_t i = 0; i < _steps.size(); ++i) {
            // RunStep takes its step by reference and may be suspended for many frames; this copy
            // lives in the coroutine's own frame for all of that time.
            const InputStep step = _steps[i];
            Engine::Debug::Log("[InputScript] attempt " + std::to_string(_attempt) + ", step " +
                               std::to_string(i + 1) + ": " + step.ToString());
            co_await RunStep(step);
            // Counts skipped steps too, since a step reports its failure only to the log.
            ++_stepsPlayed;
        }
    } while (_settings.repeat && !_steps.empty());
    // With repeat on and at least one step this is never reached, so such a run neither finishes
    // nor quits by itself.
    _finished = true;
    Engine::Debug::Log("[InputScript] script finished");
    if (_settings.quitWhenFinished) Engine::Application::Quit(0);
}

// Maps a kind to its routine and waits for it to end, so two steps never feed the mouse at once.
// Collect, Continue and End share FinishFlight, whose flags say which exits count; Steer and Fly
// share HoldStick.
Engine::Routine ScriptedPlayer::RunStep(const InputStep& step) {
    switch (step.kind) {
        case StepKind::Tap:
            co_await Tap();
            break;
        case StepKind::Pull:
            co_await Pull(step.a);
            break;
        case StepKind::Release:
            co_await Release();
            break;
        case StepKind::Steer:
            co_await HoldStick({step.a, step.b}, step.seconds, false);
            break;
        case StepKind::Rocket:
            co_await PressNamedButton("UseRocketButton");
            break;
        case StepKind::GoldenWings:
            co_await PressNamedButton("UseGoldenWingsButton");
            break;
        case StepKind::Collect:
            co_await FinishFlight(true, false);
            break;
        case StepKind::Double:
            co_await VideoChoice(false);
            break;
        case StepKind::Multiply:
            co_await VideoChoice(true);
            break;
        case StepKind::Continue:
            co_await FinishFlight(false, true);
            break;
        case StepKind::End:
            co_await FinishFlight(true, true);
            break;
        case StepKind::Wait:
            co_await WaitSeconds(step.seconds);
            break;
        case StepKind::Upgrade:
            co_await Upgrade();
            break;
        case StepKind::PowerLaunch:
            co_await PowerLaunch();
            break;
        case StepKind::Fly:
            co_await HoldStick(Vector2::zero(), step.seconds, true);
            break;
    }
}

// Null while no handler is in the scene. Other methods also compare its result with a handler they
// hold: a different answer means the scene has reloaded.
GameplayHandler* ScriptedPlayer::Handler() {
    // Asked every frame: a search of the whole scene each time cost more than the flight itself.
    // A reload destroys the handler, so the kept one is never a stale scene's.
    if (GameplayHandler* handler = _handler.get()) return handler;
    _handler = GameplayHandler::FindInScene();
    return _handler.get();
}

Engine::Routine ScriptedPlayer::WaitSeconds(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
}

// Presses on one frame and lets go on the next, so the game sees both states, then gives it one
// more frame to react. A null button returns at once without touching the mouse.
Engine::Routine ScriptedPlayer::Click(Engine::UI::Button* button) {
    if (button == nullptr) co_return;
    // The middle of what is drawn, as a finger would aim: a pivot on the edge may sit outside it.
    Vector3 world = button->transform()->position();
    if (auto* rect = button->GetComponent<Engine::UI::RectTransform>()) {
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 200) and
        // (300, 260) give (200, 230). The result is fed as pixels without a camera, which suits a
        // canvas whose world units are screen pixels.
        world = (corners[0] + corners[2]) * 0.5f;
    }
    Engine::Input::FeedMousePosition(ClampToScreen({world.x, world.y}));
    Engine::Input::FeedMouseButton(0, true);
    // Set before the wait, so that OnDestroy lifts the button if the player goes away during this
    // frame.
    _pressed = true;
    co_await Engine::NextFrame{};
    Engine::Input::FeedMouseButton(0, false);
    _pressed = false;
    co_await Engine::NextFrame{};
}

// Loops over one frame's look at the scene: close what covers the button, else press it, and
// succeed once drag mode is on after a press. Drag mode found before any press does not end the
// step.
Engine::Routine ScriptedPlayer::Tap() {
    const float deadline = Engine::Time::time() + StepTimeOutSeconds;
    bool clicked = false;
    while (Engine::Time::time() < deadline) {
        GameplayHandler* handler = Handler();
        // The drag mode may begin some frames after the press (the offline gate answers later).
        if (clicked && handler != nullptr && handler->inDragMode()) co_return;
        Engine::UI::Button* button = handler != nullptr ? handler->tapToFlyButton.get() : nullptr;
        // The button may be drawn before a press would count, so loading, the tier sequence and an
        // earlier launch are ruled out first.
        if (handler != nullptr && handler->loadingHandedOff() && !handler->inDragMode() &&
            !handler->launched() && !handler->tierSequenceRunning() && Shown(button) &&
            button->IsInteractable()) {
            const Vector3 world = button->transform()->position();
            if (Engine::UI::Button* wayOut = CoverWayOut(button, ClampToScreen({world.x, world.y}))) {
                Engine::Debug::Log("[InputScript] closing \"" + wayOut->gameObject()->name() +
                                   "\" over the tap-to-fly button");
                co_await Click(wayOut);
                // Gives the popup time to close, then starts over with a fresh look; more than one
                // popup may lie over the button.
                co_await Engine::WaitForSeconds{0.5f};
                continue;
            }
            co_await Click(button);
            // Stays set for the rest of the step. If drag mode has not begun after the short wait
            // and the button can still be pressed, it is pressed again.
            clicked = true;
            co_await Engine::WaitForSeconds{0.25f};
            continue;
        }
        co_await Engine::NextFrame{};
    }
    Engine::Debug::LogWarning("[InputScript] tap: no tap-to-fly button came; step skipped");
}

// Grabs the plane and draws it back, and on success leaves the button held: Release has to follow
// to let the plane go.
Engine::Routine ScriptedPlayer::Pull(float share) {
    const float deadline = Engine::Time::time() + StepTimeOutSeconds;
    GameplayHandler* handler = nullptr;
    UI::Handlers::Others::PlaneDragHandler* drag = nullptr;
    while (Engine::Time::time() < deadline) {
        handler = Handler();
        drag = handler != nullptr ? handler->planeDragHandler.get() : nullptr;
        if (drag != nullptr && drag->AcceptsPointers() && drag->isLaunchState &&
            !drag->startedLaunchingPlane && MainBody(handler) != nullptr)
            break;
        // Cleared on each failed pass, so a null drag after the loop means the time ran out.
        drag = nullptr;
        co_await Engine::NextFrame{};
    }
    Engine::Camera* camera = Engine::Camera::main();
    Engine::Rigidbody* body = MainBody(handler);
    if (drag == nullptr || camera == nullptr || body == nullptr) {
        Engine::Debug::LogWarning("[InputScript] pull: the plane could not be grabbed; step skipped");
        co_return;
    }
    // As a player would: wait for the view to settle on the plane, grab it and draw the finger
    // down until the stretch is right.
    Vector3 last = camera->WorldToScreenPoint(body->transform()->position());
    // Waits for two looks in a row less than half a pixel apart with the plane on screen. After
    // 240 frames it goes on regardless, so a view that never quite rests cannot hang the script.
    for (int frame = 0; frame < 240; ++frame) {
        co_await Engine::NextFrame{};
        const Vector3 now = camera->WorldToScreenPoint(body->transform()->position());
        const bool onScreen = now.x > 0.0f && now.y > 0.0f &&
                              now.x < static_cast<float>(Engine::Screen::width()) &&
                              now.y < static_cast<float>(Engine::Screen::height());
        const bool still = (Vector2{now.x, now.y} - Vector2{last.x, last.y}).magnitude() < 0.5f;
        last = now;
        if (onScreen && still) break;
    }
    const Vector3 s = camera->WorldToScreenPoint(body->transform()->position());
    Vector2 finger = ClampToScreen({s.x, s.y});
    Engine::Input::FeedMousePosition(finger);
    Engine::Input::FeedMouseButton(0, true);
    _pressed = true;
    // The press needs a frame of its own at the plane; moving in the same frame would land it
    // below the thing to be grabbed.
    co_await Engine::NextFrame{};
    // A fiftieth of the screen height per frame, so the pull takes as many frames on a small
    // screen as on a large one.
    const float step = static_cast<float>(Engine::Screen::height()) * 0.02f;
    // Half a percent of slack keeps the finger from chasing a rounding error: a share of 1 stops
    // at 0.995, and a share of 0 does not move it at all. The stretch is read again each frame
    // because it follows the finger.
    for (int frame = 0; frame < 200 && drag->GetSlingshotStretchPercentage() < share - 0.005f; ++frame) {
        // The finger has reached the bottom edge and cannot pull further; the step keeps whatever
        // stretch it got.
        if (finger.y <= 1.0f) break;
        finger = ClampToScreen({finger.x, finger.y - step});
        Engine::Input::FeedMousePosition(finger);
        co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    Engine::Debug::Log(
        "[InputScript] pulled the slingshot to " +
        std::to_string(static_cast<int>(drag->GetSlingshotStretchPercentage() * 100.0f + 0.5f)) + "%");
}

// Lets go of the button even when no handler is found, so a failed step does not leave the finger
// down for the next one.
Engine::Routine ScriptedPlayer::Release() {
    // With a power bar up, as a player would: let go when its arrow is near the strong end.
    if (GameplayHandler* handler = Handler()) {
        const Engine::Ref<qmr::PowerBar> bar = handler->powerBar;
        // The wait for a strong boost has an end: after it the plane is let go with whatever boost
        // the bar shows. The bar is tested on every pass, as it may vanish meanwhile.
        const float until = Engine::Time::time() + PowerBarWaitSeconds;
        while (bar && bar->boost_amount < PowerBarReleaseBoost && Engine::Time::time() < until)
            co_await Engine::NextFrame{};
    }
    Engine::Input::FeedMouseButton(0, false);
    _pressed = false;
    co_await Engine::NextFrame{};
    // Ends as soon as the launch shows, so the next step starts in flight. A plane that was never
    // pulled costs three seconds and a log line.
    const float deadline = Engine::Time::time() + 3.0f;
    while (Engine::Time::time() < deadline) {
        GameplayHandler* handler = Handler();
        if (handler != nullptr && handler->launched()) co_return;
        co_await Engine::NextFrame{};
    }
    Engine::Debug::Log("[InputScript] release: the plane did not launch");
}

GameplayHandler* ScriptedPlayer::LaunchedHandler() {
    GameplayHandler* handler = Handler();
    return handler != nullptr && handler->launched() ? handler : nullptr;
}

// The comparison must stay first. After a reload the held pointer is no longer valid, and the
// short circuit keeps the two flags from being read through it.
bool ScriptedPlayer::StillFlying(GameplayHandler* handler) {
    return handler == Handler() && !handler->planeCrashed && !handler->planeReachedFinishLine;
}

// Serves both "steer", with a fixed input, and "fly", where the autopilot sets the stick anew each
// frame and input is ignored. It waits for a launch, touches the stick, moves the finger round
// that spot and lifts it at the end of the time or the flight.
Engine::Routine ScriptedPlayer::HoldStick(Vector2 input, float seconds, bool piloted) {
    const float deadline = Engine::Time::time() + StepTimeOutSeconds;
    GameplayHandler* handler = nullptr;
    while (Engine::Time::time() < deadline && (handler = LaunchedHandler()) == nullptr)
        co_await Engine::NextFrame{};
    if (handler == nullptr) {
        Engine::Debug::LogWarning(std::string("[InputScript] ") + (piloted ? "fly" : "steer") +
                                  ": no flight to steer; step skipped");
        co_return;
    }
    const Vector2 centre = PressStick();
    co_await Engine::NextFrame{};  // the stick takes the touch where it lands first
    // The time starts once the stick is held, so waiting for the launch takes nothing from it.
    const float until = Engine::Time::time() + seconds;
    while (Engine::Time::time() < until && StillFlying(handler)) {
        Vector2 stick = input;
        if (piloted) {
            // Without a body or a reading the stick goes back to the centre instead of keeping the
            // last deflection.
            stick = Vector2::zero();
            if (const Engine::Rigidbody* body = MainBody(handler))
                if (auto reading = _pilot.Read(*body)) stick = AutoPilot::Stick(*reading);
        }
        // The finger's offset from where it landed is the input: on a 1920-pixel-high screen a
        // stick of (0, 0.35) puts it 52.5 pixels above the centre.
        Engine::Input::FeedMousePosition(ClampToScreen(centre + stick * StickRadius()));
        co_await Engine::NextFrame{};
    }
    ReleaseStick();
    co_await Engine::NextFrame{};
}

// Touches the middle of the width at 30% of the height, (540, 576) on a 1080 by 1920 screen.
// HoldStick measures its offsets from the point returned, so the two must agree.
Vector2 ScriptedPlayer::PressStick() {
    const float h = static_cast<float>(Engine::Screen::height());
    const Vector2 centre{static_cast<float>(Engine::Screen::width()) * 0.5f, h * 0.3f};
    Engine::Input::FeedMousePosition(centre);
    Engine::Input::FeedMouseButton(0, true);
    _pressed = true;
    return centre;
}

void ScriptedPlayer::ReleaseStick() {
    Engine::Input::FeedMouseButton(0, false);
    _pressed = false;
}

// Scales with the screen height alone: 960 pixels give a radius of 75.
float ScriptedPlayer::StickRadius() {
    // The stick's radius is 150 units of the 1920-unit-high canvas.
    return 150.0f * static_cast<float>(Engine::Screen::height()) / 1920.0f;
}

// Ends quietly when there is nothing to buy, so a script can start with "upgrade" whatever the
// wallet holds.
Engine::Routine ScriptedPlayer::Upgrade() {
    // As a player would: once the upgrade screen shows, the cheapest card the wallet covers.
    const float deadline = Engine::Time::time() + StepTimeOutSeconds;
    while (Engine::Time::time() < deadline) {
        GameplayHandler* handler = Handler();
        auto* panel = handler != nullptr ? handler->upgradesPanel.get() : nullptr;
        // A new player's first attempt shows no cards at all.
        if (handler != nullptr && handler->setupDone() && handler->menusHiddenForFirstLaunch()) break;
        // Until the panel is open and loading is over the cards cannot be judged, so the loop just
        // tries again next frame.
        if (handler != nullptr && handler->loadingHandedOff() && !handler->tierSequenceRunning() &&
            panel != nullptr && panel->isOpen() && handler->upgradesManager != nullptr) {
            UI::Others::UpgradeCard* cheapest = nullptr;
            std::optional<Engine::BigInteger> best;
            const auto affordable = handler->upgradesManager->GetAffordableUpgrades();
            for (const auto& [type, price] : affordable) {
                UI::Others::UpgradeCard* card = panel->GetCard(type);
                // Passes over cards that cannot be pressed yet and those offering a free upgrade.
                if (card == nullptr || !card->IsPressable() || card->FreeUpgradeIsEnabled()) continue;
                // An empty best lets the first usable card in. The comparison is strict, so with
                // prices 300, 120 and 120 the first card at 120 is kept.
                if (!best || price < *best) best = price, cheapest = card;
            }
            // Nothing affordable: nothing to buy; affordable but not pressable yet: wait for Idle.
            if (affordable.empty()) break;
            if (cheapest != nullptr) {
                co_await Click(cheapest->upgradeCardButton->button.get());
                co_return;
            }
        }
        co_await Engine::NextFrame{};
    }
    Engine::Debug::Log("[InputScript] no upgrade card to press now; step skipped");
}

// Looks once and does not wait: the boosts are extras, and a flight should not be held up for a
// button that is not there. A non-null button also proves that go is not null.
Engine::Routine ScriptedPlayer::PressNamedButton(const char* name) {
    Engine::GameObject* go = Engine::GameObject::Find(name);
    auto* button = go != nullptr ? go->GetComponent<Engine::UI::Button>() : nullptr;
    if (button == nullptr || !go->activeInHierarchy() || !button->IsInteractable()) {
        Engine::Debug::Log(std::string("[InputScript] no ") + name + " to press now; step skipped");
        co_return;
    }
    co_await Click(button);
}

// Waits out the rest of the flight, then leaves by the exits the flags allow; with both set, the
// one that shows first is taken, and collect is looked at first. It returns when the handler has
// changed, so the next step meets the new scene.
Engine::Routine ScriptedPlayer::FinishFlight(bool collect, bool proceed) {
    const float deadline = Engine::Time::time() + FlightTimeOutSeconds;
    while (Engine::Time::time() < deadline) {
        GameplayHandler* handler = Handler();
        if (handler != nullptr) {
            auto* panel = handler->afterCrashPanel.get();
            auto* popup = handler->levelCompletePopup.get();
            auto* next = popup != nullptr ? popup->continueButton.get() : nullptr;
            if (collect && handler->crashSequenceFinished() && !handler->collecting() && panel != nullptr &&
                panel->isShown()) {
                co_await Click(handler->collectCoinsButton.get());
                co_await Engine::WaitForSeconds{0.25f};
                // The same handler, still not collecting, means the press did not take, so it is
                // tried again. The handler is compared before collecting() is read, because a
                // reload may already have destroyed it.
                if (handler == Handler() && !handler->collecting()) continue;
                // The scene reloads for the next attempt.
                while (handler == Handler() && Engine::Time::time() < deadline) co_await Engine::NextFrame{};
                co_return;
            }
            // A button that is active but not yet interactable is left for a later frame.
            if (proceed && Shown(next) && next->IsInteractable()) {
                co_await Click(next);
                while (handler == Handler() && Engine::Time::time() < deadline) co_await Engine::NextFrame{};
                co_return;
            }
        }
        co_await Engine::NextFrame{};
    }
    Engine::Debug::LogWarning("[InputScript] the flight did not end within " +
                              std::to_string(static_cast<int>(FlightTimeOutSeconds)) + " s; step skipped");
}

// Waits for the after-crash panel and presses its video button. It gives up at once when the plane
// reached the finish line or the panel lacks the button, rather than use up the whole flight
// time-out.
Engine::Routine ScriptedPlayer::VideoChoice(bool multiply) {
    const char* name = multiply ? "multiply" : "double";
    const float deadline = Engine::Time::time() + FlightTimeOutSeconds;
    while (Engine::Time::time() < deadline) {
        GameplayHandler* handler = Handler();
        auto* panel = handler != nullptr ? handler->afterCrashPanel.get() : nullptr;
        if (handler != nullptr && handler->planeReachedFinishLine) {
            Engine::Debug::Log(std::string("[InputScript] ") + name + ": the flight finished; step skipped");
            co_return;
        }
        if (handler != nullptr && handler->crashSequenceFinished() && !handler->collecting() &&
            panel != nullptr && panel->isShown()) {
            // Looked up again each frame, since the wait for the fade-in below comes back through
            // the top of the loop.
            Engine::UI::Button* button = VideoChoiceButton(panel, multiply);
            if (button == nullptr) {
                Engine::Debug::Log(std::string("[InputScript] ") + name +
                                   ": the after-crash panel offers no such video; step skipped");
                co_return;
            }
            // Presses count once the panel has faded in.
            if (!button->IsInteractable()) {
                co_await Engine::NextFrame{};
                continue;
            }
            co_await Click(button);
            // The video plays; then the handler pays and the scene reloads for the next attempt.
            const Engine::Ref<GameplayHandler> pressedOn(handler);
            // A fresh time-out for the video, however long the flight took. The handler's
            // disappearance is the sign of success, as the reload destroys it.
            const float until = Engine::Time::time() + StepTimeOutSeconds;
            while (pressedOn.get() != nullptr && Engine::Time::time() < until) co_await Engine::NextFrame{};
            if (pressedOn.get() != nullptr)
                Engine::Debug::LogWarning(std::string("[InputScript] ") + name +
                                          ": the video paid nothing; step skipped");
            co_return;
        }
        co_await Engine::NextFrame{};
    }
    Engine::Debug::LogWarning(std::string("[InputScript] ") + name +
                              ": no after-crash panel came; step skipped");
}

// Waits for the slingshot screen, presses the offer and stays until the power bar is up, so that a
// following Pull and Release find it. A missing offer is normal and only logged.
Engine::Routine ScriptedPlayer::PowerLaunch() {
    // As a player would: once the slingshot screen is up, the offer if it shows (from the second
    // engine tier), then the video, then the bar.
    const float deadline = Engine::Time::time() + StepTimeOutSeconds;
    GameplayHandler* handler = nullptr;
    while (Engine::Time::time() < deadline) {
        handler = Handler();
        auto* drag = handler != nullptr ? handler->planeDragHandler.get() : nullptr;
        if (handler != nullptr && handler->inDragMode() && drag != nullptr && drag->AcceptsPointers()) break;
        // Keeps null as the sign of a time-out, though a handler was found that was not ready.
        handler = nullptr;
        co_await Engine::NextFrame{};
    }
    auto* group = handler != nullptr ? handler->masterSlingshotCanvasGroup.get() : nullptr;
    auto* button = group != nullptr ? group->GetComponentInChildren<Engine::UI::Button>(false) : nullptr;
    // A bar that is already up means the launch has been granted, so there is nothing to press.
    if (handler == nullptr || handler->powerBar || !Shown(button) || !group->interactable()) {
        Engine::Debug::Log("[InputScript] powerlaunch: no power-launch offer; step skipped");
        co_return;
    }
    while (group->alpha() < 0.99f && Engine::Time::time() < deadline) co_await Engine::NextFrame{};
    co_await Click(button);
    const Engine::Ref<GameplayHandler> pressedOn(handler);
    const float until = Engine::Time::time() + StepTimeOutSeconds;
    // Three ways out: the bar comes up, the scene goes away, or time runs out. The reference is
    // tested before the bar is read through it.
    while (pressedOn.get() != nullptr && !pressedOn->powerBar && Engine::Time::time() < until)
        co_await Engine::NextFrame{};
    if (pressedOn.get() != nullptr && pressedOn->powerBar)
        Engine::Debug::Log("[InputScript] powerlaunch: the power bar is up");
    else
        Engine::Debug::Log("[InputScript] powerlaunch: no power bar came; step skipped");
}

}  // namespace Game::Automation
