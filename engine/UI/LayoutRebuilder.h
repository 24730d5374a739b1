#pragma once
// Layout rebuilds. Marking a rectangle finds its layout root (the topmost ancestor chain of
// layout groups above it) and queues it once; the UI system rebuilds the queue once per frame,
// before drawing. A rebuild computes the horizontal sizes bottom-up and applies them top-down,
// then does the same vertically. Marks made while a rebuild runs are ignored (the rebuild is
// already taking the change into account).

#include <vector>

#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI {

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    /// Lays out rect's subtree now (from rect itself, not from its root).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    /// Rebuilds every queued root; called once per frame.
    static void RebuildPending();
    static int pendingCount() { return static_cast<int>(_pending.size()); }
    static bool isRebuilding() { return _rebuilding; }
    /// Changes with every rebuild (groups cache their children's sizes for one rebuild).
    static uint64_t rebuildId() { return _rebuildId; }
    /// Forgets the queue (engine reset).
    static void Clear() { _pending.clear(); }

private:
    static void Rebuild(RectTransform* root);

    static inline std::vector<Ref<RectTransform>> _pending;
    static inline bool _rebuilding = false;
    static inline uint64_t _rebuildId = 0;
};

}  // namespace Engine::UI
