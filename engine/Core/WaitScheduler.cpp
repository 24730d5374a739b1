#include "engine/Core/WaitScheduler.h"

#include <exception>

#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"

namespace Engine::Detail {

namespace {

/// A list head: a node linked to itself.
struct Sentinel : WaitNode {
    Sentinel() { Reset(); }
    void Reset();
};

Sentinel& Head(WaitList list) {
    static Sentinel heads[3];
    return heads[static_cast<int>(list)];
}

}  // namespace

void Sentinel::Reset() {
    WaitScheduler::InitHead(this);
}

void WaitNode::Unlink() {
    if (_next == nullptr) return;
    _prev->_next = _next;
    _next->_prev = _prev;
    _next = _prev = nullptr;
}

void WaitNode::Park(WaitList list, std::coroutine_handle<> handle, RoutineState* routine) {
    Unlink();
    _handle = handle;
    _routine = routine;
    // Between frames, the frame that just ended counts: the next Tick is "the next frame".
    _parkedFrame = FrameLoop::isInFrame() ? Time::frameCount() : Time::frameCount() - 1;
    WaitScheduler::Link(list, this);
}

void WaitScheduler::LinkSelf(WaitNode* head) {
    head->_next = head->_prev = head;
}

void WaitScheduler::LinkBefore(WaitNode* head, WaitNode* node) {
    node->_prev = head->_prev;
    node->_next = head;
    head->_prev->_next = node;
    head->_prev = node;
}

void WaitScheduler::Link(WaitList list, WaitNode* node) {
    LinkBefore(&Head(list), node);
}

void WaitScheduler::Run(WaitList list) {
    WaitNode& head = Head(list);
    if (head._next == &head) return;
    // Move everything parked so far to a local list; nodes parked while it runs wait for the next pass.
    Sentinel pass;
    pass._next = head._next;
    pass._prev = head._prev;
    pass._next->_prev = &pass;
    pass._prev->_next = &pass;
    LinkSelf(&head);
    while (pass._next != &pass) {
        WaitNode* node = pass._next;
        node->Unlink();
        bool ready = true;
        try {
            ready = node->Ready();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
        if (ready)
            ResumeCoroutine(node->_handle, node->_routine);  // may destroy node and others
        else
            LinkBefore(&head, node);
    }
}

void WaitScheduler::DestroyParkedTasks() {
    for (int l = 0; l < 3; ++l) {
        WaitNode& head = Head(static_cast<WaitList>(l));
        WaitNode* node = head._next;
        while (node != &head) {
            WaitNode* next = node->_next;
            if (node->_routine == nullptr) {
                auto h = node->_handle;
                node->Unlink();
                h.destroy();  // the node lives in the frame; next may have gone with it
                node = head._next;
                continue;
            }
            node = next;
        }
    }
}

int WaitScheduler::ParkedCount(WaitList list) {
    WaitNode& head = Head(list);
    int n = 0;
    for (WaitNode* node = head._next; node != &head; node = node->_next) ++n;
    return n;
}

}  // namespace Engine::Detail
