#pragma once
// Shared fixture of the signal tests: a clean engine and hub per test, console output off, and a
// few signal and listener classes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Halvorn/SignalHub/ASignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"

namespace SignalTest {

using Journal = std::vector<std::string>;

class SignalFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        Engine::Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    static void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::FrameLoop::Tick(0.02);
    }
    Journal j;
};

class PingSignal : public Halvorn::SignalHub::ASignal<> {};
class ScoreSignal : public Halvorn::SignalHub::ASignal<int> {};
class StateSignal : public Halvorn::SignalHub::ASignal<int, std::string> {};
class FourSignal : public Halvorn::SignalHub::ASignal<int, float, std::string, bool> {};

/// A component that listens with itself as owner and writes what it hears into a journal.
class Listener : public Engine::Behaviour {
public:
    Journal* journal = nullptr;
    std::string label;

    void OnPing() { journal->push_back(label); }
    void OnScore(int score) { journal->push_back(label + ":" + std::to_string(score)); }
    void OnScoreByRef(const int& score) { journal->push_back(label + "&" + std::to_string(score)); }
};

inline Listener* MakeListener(Journal& journal, std::string label) {
    auto* listener = Engine::GameObject::Create(label)->AddComponent<Listener>();
    listener->journal = &journal;
    listener->label = std::move(label);
    return listener;
}

}  // namespace SignalTest
