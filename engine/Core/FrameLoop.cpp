/*
 * Drives a frame by calling the time, input, object, wait and scene modules in a fixed sequence,
 * with registered callbacks run in between. AddSystem stores a callback in a table and hands back
 * a token that refers to the table weakly; Tick walks the table phase by phase. The table and the
 * frame flags live in one function-local static. Additions and removals made while a phase runs
 * are parked, and Sweep merges them once the outermost Run ends, so the list being walked keeps
 * its size and its entries stay in place.
 */
#include "engine/Core/FrameLoop.h"

#include "engine/Core/Clock.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Input.h"
#include "engine/Core/ObjectLifetime.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Task.h"
#include "engine/Core/Templates.h"
#include "engine/Core/Time.h"

namespace Engine {

namespace {

// Relies on EndOfFrame being the last enumerator: its value 7 gives 8 lists, one for each phase.
constexpr int kPhases = static_cast<int>(FramePhase::EndOfFrame) + 1;

struct SystemEntry {
    uint64_t id;
    int order;
    std::function<void()> fn;
    // Marked instead of erased during a run, because erasing would shift the entries under the
    // index that Run is using.
    bool removed = false;
};

/// The registered systems, phase by phase, sorted by order then registration.
struct SystemTable final : Detail::SubscriptionSource {
    std::vector<SystemEntry> phases[kPhases];
    std::vector<std::pair<int, SystemEntry>> added;  // registered while a phase runs
    // Depth of nested Run calls; the phase lists change size only while this is 0.
    int running = 0;
    bool dirty = false;
    uint64_t nextId = 1;

    void Insert(int phase, SystemEntry entry) {
        auto& list = phases[phase];
        // upper_bound lands after entries of equal order, which keeps them in registration order:
        // with orders 0, 10, 10, a new 10 goes to index 3 and a new 5 to index 1.
        auto at = std::upper_bound(list.begin(), list.end(), entry.order,
                                   [](int order, const SystemEntry& e) { return order < e.order; });
        list.insert(at, std::move(entry));
    }
    void Unsubscribe(uint64_t id) override {
        for (auto& list : phases)
            for (auto& e : list)
                if (e.id == id) {
                    e.removed = true;
                    dirty = true;
                }
        // A parked entry is in no phase list yet, so no walk can be standing on it and it can go
        // at once.
        std::erase_if(added, [id](auto& p) { return p.second.id == id; });
        if (running == 0) Sweep();
    }
    void Sweep() {
        if (dirty)
            for (auto& list : phases) std::erase_if(list, [](const SystemEntry& e) { return e.removed; });
        dirty = false;
        for (auto& [phase, entry] : added) Insert(phase, std::move(entry));
        added.clear();
    }
    void Run(FramePhase phase) {
        auto& list = phases[static_cast<int>(phase)];
        ++running;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].removed) continue;
            // An exception ends just the system that threw it: the walk goes on, and running still
            // comes back down so that parked changes get merged.
            try {
                list[i].fn();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
        if (--running == 0) Sweep();
    }
};

struct LoopState {
    std::shared_ptr<SystemTable> systems = std::make_shared<SystemTable>();
    bool inFrame = false;
    FramePhase phase = FramePhase::EarlyUpdate;
};

// Built on first use, so a system registered during static initialization elsewhere finds the
// table ready.
LoopState& L() {
    static LoopState state;
    return state;
}

void Enter(FramePhase phase) {
    L().phase = phase;
}

}  // namespace

Subscription FrameLoop::AddSystem(FramePhase phase, int order, std::function<void()> fn) {
    SystemTable& table = *L().systems;
    SystemEntry entry{table.nextId++, order, std::move(fn)};
    uint64_t id = entry.id;
    if (table.running > 0)
        table.added.emplace_back(static_cast<int>(phase), std::move(entry));
    else
        table.Insert(static_cast<int>(phase), std::move(entry));
    return Subscription(std::weak_ptr<Detail::SubscriptionSource>(L().systems), id);
}

void FrameLoop::Tick(double realDeltaSeconds) {
    LoopState& s = L();
    // A callback that calls Tick again would advance time and restart the phases halfway through a
    // frame, so the nested call leaves before touching anything.
    if (s.inFrame) {
        Debug::LogError("FrameLoop::Tick called during a frame; ignored");
        return;
    }
    s.inFrame = true;
    SystemTable& systems = *s.systems;
    Time::BeginFrame(realDeltaSeconds);

    Enter(FramePhase::EarlyUpdate);
    systems.Run(FramePhase::EarlyUpdate);
    // Comes after the EarlyUpdate systems so that events they feed count in this same frame,
    // before any Start or Update reads them.
    Input::BeginFrame();
    ObjectLifetime::RunStarts();

    Enter(FramePhase::FixedUpdate);
    // May run no times or several times in one frame, depending on the time accumulated.
    while (Time::ConsumeFixedStep()) {
        Time::BeginFixedStep();
        ObjectLifetime::RunFixedUpdate();
        systems.Run(FramePhase::FixedUpdate);
        Detail::WaitScheduler::Run(Detail::WaitList::Fixed);
        Time::EndFixedStep();
    }
    ObjectLifetime::RunStarts();

    Enter(FramePhase::PreUpdate);
    systems.Run(FramePhase::PreUpdate);
    Enter(FramePhase::Update);
    ObjectLifetime::RunUpdate();
    Detail::WaitScheduler::Run(Detail::WaitList::Update);
    systems.Run(FramePhase::Update);
    Enter(FramePhase::PreLateUpdate);
    systems.Run(FramePhase::PreLateUpdate);
    Enter(FramePhase::LateUpdate);
    ObjectLifetime::RunLateUpdate();
    systems.Run(FramePhase::LateUpdate);
    Enter(FramePhase::Render);
    systems.Run(FramePhase::Render);

    Enter(FramePhase::EndOfFrame);
    Detail::WaitScheduler::Run(Detail::WaitList::EndOfFrame);
    systems.Run(FramePhase::EndOfFrame);
    // Destroys and loads wait until the phases are over, so the callbacks above still find the
    // objects queued for them. inFrame is still true here, so a Tick called from within either
    // step is refused too.
    ObjectLifetime::ProcessPendingDestroys();
    SceneManager::ProcessLoads();
    Time::EndFrame();
    s.inFrame = false;
}

bool FrameLoop::isInFrame() {
    return L().inFrame;
}
// Keeps the last phase entered: between frames it reads EndOfFrame, and before the first Tick it
// reads EarlyUpdate. Use isInFrame to tell whether that phase is actually running.
FramePhase FrameLoop::currentPhase() {
    return L().phase;
}

// Scenes go first, while the other modules still hold their state for the callbacks this sets off;
// destroys or tasks those callbacks leave behind are dropped by the steps that follow.
void FrameLoop::Reset() {
    SceneManager::Reset();  // destroys every object with its callbacks
    ObjectLifetime::ClearPendingDestroys();
    ObjectLifetime::ClearLists();
    Detail::WaitScheduler::DestroyParkedTasks();
    Detail::TaskFrames::DestroyAll();
    Templates::Clear();
    Application::Reset();
    Time::Reset();
    Clock::Reset();
    Input::Reset();
    L().inFrame = false;
    L().phase = FramePhase::EarlyUpdate;
}

// The three counters show how ObjectLifetime numbers its lists: 0 fixed update, 1 update, 2 late
// update.
int FrameLoop::updateCount() {
    return ObjectLifetime::listCount(1);
}
int FrameLoop::fixedUpdateCount() {
    return ObjectLifetime::listCount(0);
}
int FrameLoop::lateUpdateCount() {
    return ObjectLifetime::listCount(2);
}

}  // namespace Engine
