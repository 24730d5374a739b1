#pragma once
// The engine's waiting room for suspended coroutines (routines and tasks). Each awaitable embeds a
// WaitNode and links it into one of three lists: resumed after the behaviours' Update, after each
// fixed step, or at the end of the frame. A node unlinks itself when its coroutine frame is
// destroyed, so stopping a routine or dropping a task never leaves a dangling entry behind.

#include <coroutine>
#include <cstdint>

namespace Engine::Detail {

struct RoutineState;

enum class WaitList : uint8_t { Update, Fixed, EndOfFrame };

class WaitNode {
public:
    WaitNode() = default;
    WaitNode(const WaitNode&) : WaitNode() {}
    WaitNode& operator=(const WaitNode&) = delete;
    virtual ~WaitNode() { Unlink(); }

    /// True when the coroutine may go on; checked once per pass of the node's list.
    virtual bool Ready() const { return true; }

    bool linked() const { return _next != nullptr; }
    void Unlink();

protected:
    /// Registers the suspended coroutine; routine is its routine state (nullptr for a task).
    void Park(WaitList list, std::coroutine_handle<> handle, RoutineState* routine);
    /// Frame in which the node was parked (the last finished one when parked between frames).
    int parkedFrame() const { return _parkedFrame; }

private:
    friend class WaitScheduler;
    WaitNode* _prev = nullptr;
    WaitNode* _next = nullptr;
    std::coroutine_handle<> _handle;
    RoutineState* _routine = nullptr;
    int _parkedFrame = 0;
};

class WaitScheduler {
public:
    /// Resumes the ready nodes of a list that were parked before the pass started.
    static void Run(WaitList list);
    /// Destroys the frames of every parked task (routines are left to their owners).
    static void DestroyParkedTasks();
    static int ParkedCount(WaitList list);

private:
    friend class WaitNode;
    static void Link(WaitList list, WaitNode* node);
    static void LinkSelf(WaitNode* head);
    static void LinkBefore(WaitNode* head, WaitNode* node);

public:
    // Sentinels are nodes too.
    static void InitHead(WaitNode* head) { LinkSelf(head); }
};

/// Resumes a coroutine at handle, through its routine state when it belongs to a routine.
void ResumeCoroutine(std::coroutine_handle<> handle, RoutineState* routine);

}  // namespace Engine::Detail
