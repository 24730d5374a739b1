/*
 * Gives each test an empty signal hub and frame loop, and puts both back afterwards so nothing
 * carries over to the next test. A listener added during set-up appends each announced state
 * change to a list as a (previous, next) pair, while a log capture gathers messages that tests can
 * filter down to warnings. The free functions hold the expected transitions and a legal route to
 * each state, which the walking helper feeds to a machine one move at a time.
 */
#pragma once
// A clean signal hub, frame loop and log capture for the state machine and orchestrator tests,
// with a recorder of every GameStateChangedSignal and helpers that walk the machine to a state.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Game/Core/GameStates/GameStateMachine.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"

namespace GameStatesTest {

using Game::Core::GameStates::GameState;
using Game::Core::GameStates::GameStateMachine;
using Change = std::pair<GameState, GameState>;

/// The allowed moves, written out here independently of the machine's table.
inline bool Allowed(GameState from, GameState to) {
    using S = GameState;
    // Nothing leads back to None, and its one way out is Loading. Pairs are directed: Launch to
    // Idle is listed, Launch to Loading is not, so that trip takes two moves.
    static const std::vector<Change> edges = {
        {S::None, S::Loading},     {S::Loading, S::Idle},    {S::Idle, S::Launch},
        {S::Idle, S::Loading},     {S::Launch, S::Idle},     {S::Launch, S::InFlight},
        {S::InFlight, S::Paused},  {S::InFlight, S::Failed}, {S::InFlight, S::Completed},
        {S::Paused, S::InFlight},  {S::Paused, S::Loading},  {S::Failed, S::Loading},
        {S::Completed, S::Loading}};
    for (const auto& e : edges)
        if (e.first == from && e.second == to) return true;
    return false;
}

/// Moves from None along allowed edges to reach target.
inline std::vector<GameState> PathFromNone(GameState target) {
    using S = GameState;
    switch (target) {
        case S::None:
            return {};
        case S::Loading:
            return {S::Loading};
        case S::Idle:
            return {S::Loading, S::Idle};
        case S::Launch:
            return {S::Loading, S::Idle, S::Launch};
        case S::InFlight:
            return {S::Loading, S::Idle, S::Launch, S::InFlight};
        case S::Paused:
            return {S::Loading, S::Idle, S::Launch, S::InFlight, S::Paused};
        case S::Failed:
            return {S::Loading, S::Idle, S::Launch, S::InFlight, S::Failed};
        case S::Completed:
            return {S::Loading, S::Idle, S::Launch, S::InFlight, S::Completed};
    }
    return {};
}

class GameStatesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        // Added after the hub reset so that it starts on an empty hub. It captures this, so
        // TearDown resets the hub while the fixture still exists.
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameStateChangedSignal>().AddListener(
            nullptr, [this](const GameState& previous, const GameState& next) {
                changes.emplace_back(previous, next);
            });
        log = std::make_unique<Engine::LogCapture>();
    }
    void TearDown() override {
        log.reset();
        Engine::Debug::SetConsoleEnabled(true);
        Halvorn::SignalHub::SignalHub::Reset();
        Engine::FrameLoop::Reset();
    }
    // The machine must still be in None, because each path starts there. A failed assertion leaves
    // only this helper; the calling test carries on.
    void WalkTo(GameStateMachine& machine, GameState target) {
        for (GameState s : PathFromNone(target)) machine.ChangeState(s);
        ASSERT_EQ(machine.ActiveState(), target);
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& e : log->entries())
            if (e.type == Engine::LogType::Warning) out.push_back(e.message);
        return out;
    }

    std::vector<Change> changes;
    std::unique_ptr<Engine::LogCapture> log;
};

}  // namespace GameStatesTest
