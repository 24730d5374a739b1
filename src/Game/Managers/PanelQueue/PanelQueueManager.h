#pragma once
// PanelQueueManager: the one popup queue. Queued panels are shown one at a time, the most
// important first (Priority, then the earlier request, then list order), the next one a frame
// after the current one has closed. A request whose key is already pending replaces it only with
// a strictly higher priority (and then takes a new place in time); otherwise it is dropped.
// Enqueue never interrupts a panel being shown; a pending panel that cannot show waits for the
// next attempt, which only an Enqueue or a close triggers.
//
// A shown panel that never reports its close would block the queue for the rest of the run. So
// the queue also lets go when the panel's object is destroyed, or after showTimeoutSeconds of
// real time, each with a warning; a close reported after that is ignored.
//
// Panels that are engine objects (components) are held by a handle that knows when they are gone;
// a destroyed panel's request is skipped. Other panels must outlive their request.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Interfaces/IQueuedPanel.h"
#include "engine/Core/Ref.h"

namespace Game::Managers::PanelQueue {

class PanelQueueManager : public Core::GameBehaviour {
public:
    struct PanelRequest {
        Interfaces::IQueuedPanel* Panel = nullptr;
        /// UTC ticks of 100 ns at the request.
        int64_t EnqueueTick = 0;
        /// The panel as an engine object, when it is one.
        Engine::Ref<Engine::Object> object;
        bool isObject = false;

        bool IsPresent() const { return Panel != nullptr && (!isObject || object); }
    };

    /// The single queue, or null.
    static PanelQueueManager* Instance() { return _instance; }

    /// Real seconds a shown panel may take to report its close before the queue moves on.
    float showTimeoutSeconds = 300.0f;
    /// The UTC clock, in ticks (the composition root sets the game's clock).
    std::function<int64_t()> utcTicks;

    void Enqueue(Interfaces::IQueuedPanel* panel);

    bool IsShowing() const { return _isShowing; }
    /// The key of the panel on screen (meaningful while IsShowing).
    const std::string& ShownKey() const { return _shownKey; }
    const std::vector<PanelRequest>& Pending() const { return _pending; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void TryShowNext();
    void OnPanelClosed(uint64_t showId);
    void ReleaseShowing(const std::string& why);
    Engine::Routine ShowNextAfterAFrameRoutine();
    int64_t Now() const;

    static inline PanelQueueManager* _instance = nullptr;

    std::vector<PanelRequest> _pending;
    bool _isShowing = false;
    uint64_t _showId = 0;
    PanelRequest _shown;
    std::string _shownKey;
    double _shownSince = 0.0;
};

}  // namespace Game::Managers::PanelQueue
