#pragma once
// A timeline of tweens and callbacks. Each child sits at a start time; the sequence's playhead
// renders every child it has reached, in insertion order going forward and in reverse order going
// backward, so a later child starts from the value an earlier one left. A child's delay shifts
// its start; endless child loops become one loop. A sequence is built before it starts: changes
// after its first update are refused with a warning.

#include <memory>
#include <vector>

#include "engine/Tweening/TweenCore.h"

namespace Engine::Tweening {

class SequenceCore : public TweenCore {
public:
    SequenceCore();
    ~SequenceCore() override;

    /// At the current end of the sequence.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    /// At the start time of the last child added by Append, Insert, Join or Prepend.
    bool Join(const std::shared_ptr<TweenCore>& tween);
    /// At an absolute time (seconds from the sequence's start).
    bool Insert(double atPosition, const std::shared_ptr<TweenCore>& tween);
    /// At time 0, pushing everything else later by the tween's length.
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void AppendCallback(TweenCallback callback);
    void InsertCallback(double atPosition, TweenCallback callback);
    void JoinCallback(TweenCallback callback);
    void PrependCallback(TweenCallback callback);

    bool LinksAlive() const override;
    bool HasTarget(const void* target) const override;
    size_t childCount() const { return _items.size(); }

protected:
    void Render(int prevLoop, double prevPosition, int loop, double position, bool prevRendered) override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // empty for a callback
        TweenCallback callback;
    };

    bool CanModify() const;
    bool Adopt(const std::shared_ptr<TweenCore>& tween);
    void Place(double start, std::shared_ptr<TweenCore> tween, TweenCallback callback);
    void ShiftAll(double seconds);
    /// The eased timeline position of (loop, position).
    double Timeline(int loop, double position) const;
    bool LoopRunsBackward(int loop) const;
    /// Moves the playhead from a to b inside one loop (a = -1: nothing reached yet).
    void Pass(double a, double b);
    /// Puts every started child back at its start, last first, for a restarting loop.
    void RewindChildren();

    std::vector<Item> _items;
    double _lastStart = 0.0;
};

}  // namespace Engine::Tweening
