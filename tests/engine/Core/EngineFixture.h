#pragma once
// Shared fixture of the engine core tests: a clean engine per test, a fixed frame step, and a
// behaviour that records its callbacks into a journal.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"

namespace EngineTest {

using Journal = std::vector<std::string>;

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    /// Runs n frames of dt seconds (default: one fixed step per frame).
    static void Tick(int n = 1, double dt = 0.02) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(dt);
    }
    /// Outlives the objects (TearDown destroys them, and they still write to it).
    Journal j;
};

/// Records "name:Callback" for every lifecycle callback; hooks let a test act inside one.
class Probe : public Engine::Clonable<Probe, Engine::Behaviour> {
public:
    Journal* journal = nullptr;
    std::string label;
    std::map<std::string, std::function<void(Probe&)>> hooks;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const std::string& what) {
        if (journal != nullptr) journal->push_back(label + ":" + what);
        auto it = hooks.find(what);
        if (it != hooks.end()) {
            auto fn = it->second;  // the hook may replace itself
            fn(*this);
        }
    }
};

/// Adds a Probe in an activation batch, so its fields are set before Awake.
inline Probe* AddProbe(Engine::GameObject* go, Journal& journal, std::string label,
                       std::map<std::string, std::function<void(Probe&)>> hooks = {}) {
    Engine::ActivationBatch batch;
    Probe* p = go->AddComponent<Probe>();
    p->journal = &journal;
    p->label = std::move(label);
    p->hooks = std::move(hooks);
    return p;
}

/// Entries of journal for one label, in order.
inline Journal Only(const Journal& journal, const std::string& label) {
    Journal out;
    for (auto& e : journal)
        if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
    return out;
}

}  // namespace EngineTest
