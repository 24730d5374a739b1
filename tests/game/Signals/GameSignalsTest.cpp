// Every game signal derives from the signal base with the payload types the game relies on,
// and reaches its listeners through the hub with the payload unchanged.

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "Game/Signals/ApplicationFocusChangedSignal.h"
#include "Game/Signals/ApplicationPauseChangedSignal.h"
#include "Game/Signals/ApplicationQuitSignal.h"
#include "Game/Signals/BackToUpgradesPressedSignal.h"
#include "Game/Signals/CameraTerrainAlignedHorizonTriggerEnteredSignal.h"
#include "Game/Signals/CameraTerrainAlignedHorizonTriggerExitedSignal.h"
#include "Game/Signals/CollectCoinsPressedSignal.h"
#include "Game/Signals/CollectRewardsSignal.h"
#include "Game/Signals/CrashDistanceSignal.h"
#include "Game/Signals/CrashPanelRequestedSignal.h"
#include "Game/Signals/DiscordButtonPressedSignal.h"
#include "Game/Signals/DragPlaneModeStartedSignal.h"
#include "Game/Signals/EngineTierPlaneReplacedSignal.h"
#include "Game/Signals/FlagPoleCreatedSignal.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Game/Signals/HangarOpenRequestedSignal.h"
#include "Game/Signals/HapticsToggledSignal.h"
#include "Game/Signals/IncomeTierUpgradedSignal.h"
#include "Game/Signals/JoystickInteractedSignal.h"
#include "Game/Signals/LevelLoadFinishedSignal.h"
#include "Game/Signals/LoadingScreenVisibilityChangedSignal.h"
#include "Game/Signals/OutOfTicketsScreenVisibilityChangedSignal.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Game/Signals/PlaneInitialStabilizationFinishedSignal.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Game/Signals/PlaneTierUpgradedSignal.h"
#include "Game/Signals/RestorePurchasesPressedSignal.h"
#include "Game/Signals/SlingshotConnectionsRebuildRequestedSignal.h"
#include "Game/Signals/SlingshotTierUpgradedSignal.h"
#include "Game/Signals/UniverseScreenVisibilityChangedSignal.h"
#include "Game/Signals/UpgradeWithoutSetupSignal.h"
#include "Game/Signals/UpgradesShownSignal.h"
#include "Game/Signals/VipScreenVisibilityChangedSignal.h"
#include "Game/Signals/VolumeChangedSignal.h"
#include "Game/Signals/WingmanProgressChangedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"

namespace SignalNames {
// Fixes the signals' contract in two ways: the assertions settle payload types while compiling,
// and the tests send signals through the shared hub. The hub keeps its signals and listeners
// between tests, so each test resets it before and after use. This listener type sits in a named
// namespace because the failure report is expected to print that namespace as part of its name.
struct CrashWatcher {
    // Always throws, and its text must come back at the end of the logged message.
    void OnPlaneCrashed() { throw std::runtime_error("no plane"); }
};
}  // namespace SignalNames

namespace {

using Halvorn::SignalHub::ASignal;
using namespace Game::Signals;

// Different payload lists make unrelated base classes, so the match has to be exact. Changing a
// payload stops the build here instead of failing a test later.
static_assert(std::is_base_of_v<ASignal<Engine::BigInteger>, CrashPanelRequestedSignal>);
// Order counts as well as type: the same three types in another order would be a different base.
static_assert(std::is_base_of_v<ASignal<Engine::BigInteger, float, bool>, CrashDistanceSignal>);

static_assert(std::is_base_of_v<ASignal<bool>, ApplicationFocusChangedSignal>);
static_assert(std::is_base_of_v<ASignal<bool>, ApplicationPauseChangedSignal>);
// An empty list means the signal carries nothing, so its listeners take no arguments.
static_assert(std::is_base_of_v<ASignal<>, ApplicationQuitSignal>);
static_assert(std::is_base_of_v<ASignal<>, BackToUpgradesPressedSignal>);
static_assert(std::is_base_of_v<ASignal<>, CameraTerrainAlignedHorizonTriggerEnteredSignal>);
static_assert(std::is_base_of_v<ASignal<>, CameraTerrainAlignedHorizonTriggerExitedSignal>);
static_assert(std::is_base_of_v<ASignal<CollectCoinsPressType>, CollectCoinsPressedSignal>);
// The payload is the whole list of rewards in one argument, not one dispatch for each reward.
static_assert(std::is_base_of_v<ASignal<std::vector<Game::Data::RewardData>>, CollectRewardsSignal>);
static_assert(std::is_base_of_v<ASignal<>, DiscordButtonPressedSignal>);
static_assert(std::is_base_of_v<ASignal<>, DragPlaneModeStartedSignal>);
// Both arguments have the same type, so this cannot notice if they are swapped; dispatchers and
// listeners have to agree on which plane comes first.
static_assert(std::is_base_of_v<
              ASignal<Game::Features::PlaneFlight::PlaneVehicle*, Game::Features::PlaneFlight::PlaneVehicle*>,
              EngineTierPlaneReplacedSignal>);
static_assert(std::is_base_of_v<ASignal<Game::Objects::Others::FlagPole*>, FlagPoleCreatedSignal>);
// Here too the two states share a type, so their order is not protected by the check.
static_assert(std::is_base_of_v<ASignal<Game::Core::GameStates::GameState, Game::Core::GameStates::GameState>,
                                GameStateChangedSignal>);
static_assert(std::is_base_of_v<ASignal<>, GameplaySetupSignal>);
static_assert(std::is_base_of_v<ASignal<>, HangarOpenRequestedSignal>);
static_assert(std::is_base_of_v<ASignal<>, HapticsToggledSignal>);
// Only the type is fixed; what true stands for is up to the code that dispatches and listens.
static_assert(std::is_base_of_v<ASignal<bool>, IncomeTierUpgradedSignal>);
static_assert(std::is_base_of_v<ASignal<>, JoystickInteractedSignal>);
static_assert(std::is_base_of_v<ASignal<>, LevelLoadFinishedSignal>);
static_assert(std::is_base_of_v<ASignal<bool>, LoadingScreenVisibilityChangedSignal>);
static_assert(std::is_base_of_v<ASignal<bool>, OutOfTicketsScreenVisibilityChangedSignal>);
static_assert(std::is_base_of_v<ASignal<>, PlaneCrashedSignal>);
static_assert(std::is_base_of_v<ASignal<Game::Features::PlaneFlight::PlaneVehicle*>, PlaneCreatedSignal>);
static_assert(std::is_base_of_v<ASignal<>, PlaneInitialStabilizationFinishedSignal>);
// The int payload is also sent for real in the first test below.
static_assert(std::is_base_of_v<ASignal<int>, PlaneReachedFinishLineSignal>);
static_assert(std::is_base_of_v<ASignal<bool>, PlaneTierUpgradedSignal>);
static_assert(std::is_base_of_v<ASignal<>, RestorePurchasesPressedSignal>);
static_assert(std::is_base_of_v<ASignal<>, SlingshotConnectionsRebuildRequestedSignal>);
static_assert(std::is_base_of_v<ASignal<bool>, SlingshotTierUpgradedSignal>);
static_assert(std::is_base_of_v<ASignal<bool>, UniverseScreenVisibilityChangedSignal>);
// The payload is the enum type itself, so a plain int would not satisfy this.
static_assert(std::is_base_of_v<ASignal<Game::Managers::Upgrades::UpgradeType>, UpgradeWithoutSetupSignal>);
static_assert(std::is_base_of_v<ASignal<>, UpgradesShownSignal>);
static_assert(std::is_base_of_v<ASignal<bool>, VipScreenVisibilityChangedSignal>);
static_assert(std::is_base_of_v<ASignal<float>, VolumeChangedSignal>);
static_assert(std::is_base_of_v<ASignal<>, WingmanProgressChangedSignal>);

TEST(GameSignals, APayloadReachesListenersUnchanged) {
    // Removes listeners that earlier tests may have left in the shared hub.
    Halvorn::SignalHub::SignalHub::Reset();
    int distance = 0;
    // The listener is added through one Get and the dispatch goes through another, so this works
    // only if the hub returns the same instance for a type each time.
    Halvorn::SignalHub::SignalHub::Get<PlaneReachedFinishLineSignal>().AddListener(
        nullptr, [&](const int& d) { distance = d; });
    // 812 differs from the starting 0, so the check fails if the listener is never called.
    Halvorn::SignalHub::SignalHub::Get<PlaneReachedFinishLineSignal>().Dispatch(812);
    EXPECT_EQ(distance, 812);
    // Both signals carry a bool, so an instance chosen by payload would mix up their listeners.
    // The casts to void* are needed because pointers to two unrelated classes cannot be compared
    // directly.
    EXPECT_NE(static_cast<void*>(&Halvorn::SignalHub::SignalHub::Get<PlaneTierUpgradedSignal>()),
              static_cast<void*>(&Halvorn::SignalHub::SignalHub::Get<SlingshotTierUpgradedSignal>()))
        << "signals with the same payload are still different instances";
    // The listener captures the local distance by reference, so it must be removed before this
    // function returns.
    Halvorn::SignalHub::SignalHub::Reset();
}

// The failure report names the signal and a named listener by their dotted full names.
TEST(GameSignals, AFailingListenerIsReportedWithTheDottedNames) {
    Halvorn::SignalHub::SignalHub::Reset();
    Engine::Debug::SetConsoleEnabled(false);
    // Created before the dispatch, since the report is read from here.
    Engine::LogCapture log;
    SignalNames::CrashWatcher watcher;
    auto& crashed = Halvorn::SignalHub::SignalHub::Get<PlaneCrashedSignal>();
    // The hash is the readable full name, with dots where C++ has double colons; the report below
    // uses the same text.
    EXPECT_EQ(crashed.Hash(), "Game.Signals.PlaneCrashedSignal");
    // The method's name is passed as text because a member function pointer does not carry its
    // name at run time.
    crashed.AddListener(&watcher, &SignalNames::CrashWatcher::OnPlaneCrashed, "OnPlaneCrashed");
    // The exception has to be caught inside Dispatch and turned into a log entry; if it escaped,
    // the test would fail here.
    crashed.Dispatch();
    // Stops the test before entry 0 is read from an empty list, and makes sure that one failure is
    // reported once.
    ASSERT_EQ(log.entries().size(), 1u);
    // The report joins the listener's type and method, the signal's name, and the exception's type
    // and text. A change in any part's format breaks this exact comparison.
    EXPECT_EQ(log.entries()[0].message,
              "Signal listener 'SignalNames.CrashWatcher.OnPlaneCrashed' failed for "
              "'Game.Signals.PlaneCrashedSignal'. ---> std::runtime_error: no plane");
    Engine::Debug::SetConsoleEnabled(true);
    // Runs while watcher still exists, so the hub never keeps a pointer to a destroyed listener.
    Halvorn::SignalHub::SignalHub::Reset();
}

}  // namespace
