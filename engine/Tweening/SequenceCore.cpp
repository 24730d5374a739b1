/*
 * Builds a timeline of child tweens and callbacks, then plays it by moving a playhead over it.
 * While building, Adopt claims a tween and Place or ShiftAll keeps item starts, _lastStart and
 * duration in step. While playing, Render turns loop and position into timeline times through
 * Timeline and hands the stretches between them to Pass, which drives the children and fires
 * callbacks. Callbacks can kill the sequence midway, so the playing steps check for that before
 * going on.
 */
#include "engine/Tweening/SequenceCore.h"

#include <algorithm>

#include "engine/Core/Debug.h"

namespace Engine::Tweening {

// Linear lets Timeline return positions unchanged until another ease is set.
SequenceCore::SequenceCore() {
    ease = Ease::Linear;
}

// Children are shared and may outlive the sequence, so their raw _parent pointers are cleared
// before they dangle.
SequenceCore::~SequenceCore() {
    for (Item& item : _items) {
        if (item.tween) item.tween->_parent = nullptr;
    }
}

bool SequenceCore::CanModify() const {
    if (IsKilled()) return false;
    if (HasStarted()) {
        Debug::LogWarning("[Tweening] A sequence can't be changed once it has started");
        return false;
    }
    return true;
}

// The tween is changed only after every check has passed, so a refused one keeps its loops and
// parent.
bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween) {
    if (!CanModify()) return false;
    if (!tween || tween->IsKilled()) {
        Debug::LogWarning("[Tweening] Can't add a killed or empty tween to a sequence");
        return false;
    }
    if (tween.get() == this || tween->IsNested()) {
        Debug::LogWarning("[Tweening] A tween can belong to one sequence only");
        return false;
    }
    if (tween->HasStarted()) {
        Debug::LogWarning("[Tweening] A tween that has already started can't be added to a sequence");
        return false;
    }
    // Place and Prepend need a finite FullDuration to compute times.
    if (tween->loops < 0) {
        Debug::LogWarning("[Tweening] Endless loops inside a sequence play once");
        tween->loops = 1;
    }
    tween->_parent = this;
    return true;
}

// Works out the item's times: a tween of length 1 with delay 0.5 placed at 2 starts at 2.5 and
// ends at 3.5. The delay is zeroed because the start now contains it. The max keeps an item
// inserted early from shortening the timeline.
void SequenceCore::Place(double start, std::shared_ptr<TweenCore> tween, TweenCallback callback) {
    double end = start;
    if (tween) {
        start += tween->delay;
        tween->delay = 0.0;
        end = start + tween->FullDuration();
    }
    _items.push_back({start, std::move(tween), std::move(callback)});
    _lastStart = start;
    duration = std::max(duration, end);
}

// _lastStart moves along with the items, so a later Join still lines up with the same child.
void SequenceCore::ShiftAll(double seconds) {
    for (Item& item : _items) item.start += seconds;
    _lastStart += seconds;
    duration += seconds;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!Adopt(tween)) return false;
    Place(duration, tween, nullptr);
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!Adopt(tween)) return false;
    Place(_lastStart, tween, nullptr);
    return true;
}

bool SequenceCore::Insert(double atPosition, const std::shared_ptr<TweenCore>& tween) {
    if (!Adopt(tween)) return false;
    Place(std::max(0.0, atPosition), tween, nullptr);
    return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!Adopt(tween)) return false;
    const double length = tween->delay + tween->FullDuration();
    // Shifting comes before the insert, so the new item itself stays at 0. The length is read
    // first, while the delay is still set.
    ShiftAll(length);
    tween->delay = 0.0;
    _items.insert(_items.begin(), Item{0.0, tween, nullptr});
    _lastStart = 0.0;
    return true;
}

// No item is added and _lastStart stays put: a Join after an interval still goes to the last
// child, not to the end of the gap.
void SequenceCore::AppendInterval(double seconds) {
    if (!CanModify()) return;
    duration += std::max(0.0, seconds);
}

void SequenceCore::PrependInterval(double seconds) {
    if (!CanModify()) return;
    ShiftAll(std::max(0.0, seconds));
}

void SequenceCore::AppendCallback(TweenCallback callback) {
    if (!CanModify()) return;
    Place(duration, nullptr, std::move(callback));
}

void SequenceCore::InsertCallback(double atPosition, TweenCallback callback) {
    if (!CanModify()) return;
    Place(std::max(0.0, atPosition), nullptr, std::move(callback));
}

void SequenceCore::JoinCallback(TweenCallback callback) {
    if (!CanModify()) return;
    Place(_lastStart, nullptr, std::move(callback));
}

// A callback takes no time, so nothing needs shifting.
void SequenceCore::PrependCallback(TweenCallback callback) {
    if (!CanModify()) return;
    _items.insert(_items.begin(), Item{0.0, nullptr, std::move(callback)});
    _lastStart = 0.0;
}

// One dead link in a child makes the whole sequence count as dead.
bool SequenceCore::LinksAlive() const {
    if (!TweenCore::LinksAlive()) return false;
    for (const Item& item : _items) {
        if (item.tween && !item.tween->LinksAlive()) return false;
    }
    return true;
}

bool SequenceCore::HasTarget(const void* t) const {
    if (TweenCore::HasTarget(t)) return true;
    for (const Item& item : _items) {
        if (item.tween && item.tween->HasTarget(t)) return true;
    }
    return false;
}

// Loops count from 0, so in Yoyo loops 1, 3 and so on run backward.
bool SequenceCore::LoopRunsBackward(int loop) const {
    return loopType == LoopType::Yoyo && (loop % 2) == 1;
}

// Mirroring comes before easing, so a backward loop retraces the same curve: with duration 4,
// position 1 of loop 1 becomes 3, eased at fraction 0.75. The early return avoids dividing by a
// zero duration.
double SequenceCore::Timeline(int loop, double position) const {
    if (duration <= 0.0) return 0.0;
    double p = LoopRunsBackward(loop) ? duration - position : position;
    if (!customEase && (ease == Ease::Linear || ease == Ease::Unset)) return p;
    return duration * static_cast<double>(EaseFraction(static_cast<float>(p / duration)));
}

void SequenceCore::Render(int prevLoop, double prevPosition, int loop, double position, bool prevRendered) {
    const double target = Timeline(loop, position);
    // Starting from -1 lets Pass fire callbacks placed at exactly 0, since it tests a < start.
    const double a = prevRendered ? Timeline(prevLoop, prevPosition) : -1.0;
    const int from = prevRendered ? prevLoop : 0;
    if (loop == from) {
        Pass(a, target);
        return;
    }
    // With duration 4 and linear ease, going from 3.5 in loop 0 to 0.5 in loop 1 gives Pass(3.5,
    // 4) first. Restart then rewinds and runs Pass(-1, 0.5), while Yoyo runs Pass(4, 3.5).
    if (loop > from) {
        // Finish the loop we were in, then enter the new one from its start.
        const double endOfOld = LoopRunsBackward(from) ? 0.0 : duration;
        Pass(a, endOfOld);
        if (IsKilled()) return;
        if (loopType == LoopType::Yoyo) {
            const double startOfNew = LoopRunsBackward(loop) ? duration : 0.0;
            // The two ends differ when an even number of loops was crossed, such as 0 to 2; the
            // playhead then has to travel the full length in between.
            if (startOfNew != endOfOld) Pass(endOfOld, startOfNew);
            if (IsKilled()) return;
            Pass(startOfNew, target);
        } else {
            RewindChildren();
            Pass(-1.0, target);
        }
        return;
    }
    // Backwards across loops (rewinds and gotos).
    if (loopType == LoopType::Yoyo) {
        Pass(a, target);
    } else {
        RewindChildren();
        Pass(-1.0, target);
    }
}

// Callbacks exclude the a end and include the b end, so one at time 1 fires once when the playhead
// goes 0 to 1 to 2. Children already passed are rendered again at their clamped end, and the later
// item has the last word on a shared value.
void SequenceCore::Pass(double a, double b) {
    if (b >= a) {
        for (size_t i = 0; i < _items.size(); ++i) {
            Item& item = _items[i];
            if (!item.tween) {
                if (a < item.start && item.start <= b && !Fire(item.callback)) return;
                continue;
            }
            if (b < item.start) continue;
            TweenCore& child = *item.tween;
            child.GotoInternal(std::min(b - item.start, child.FullDuration()));
            if (IsKilled()) return;
        }
        return;
    }
    for (size_t i = _items.size(); i-- > 0;) {
        Item& item = _items[i];
        if (!item.tween) {
            if (b <= item.start && item.start < a && !Fire(item.callback)) return;
            continue;
        }
        TweenCore& child = *item.tween;
        if (a < item.start || !child.HasStarted()) continue;
        // The clamp puts a child back at its start when the playhead lands before it: start 2 and
        // b = 1 give -1, which becomes 0.
        child.GotoInternal(std::clamp(b - item.start, 0.0, child.FullDuration()));
        if (IsKilled()) return;
    }
}

// Callbacks are skipped here; the Pass from -1 that follows in Render fires them again as it
// reaches them.
void SequenceCore::RewindChildren() {
    for (size_t i = _items.size(); i-- > 0;) {
        Item& item = _items[i];
        if (!item.tween || !item.tween->HasStarted()) continue;
        item.tween->GotoInternal(0.0);
        if (IsKilled()) return;
    }
}

}  // namespace Engine::Tweening
