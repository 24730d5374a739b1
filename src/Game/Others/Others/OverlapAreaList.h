#pragma once
// OverlapAreaList: the areas (light areas, lighting-change areas) a trigger is inside, in the order
// entered. An area made of several colliders counts as left only when its last collider is left;
// the governing area is the one of highest priority, the later entered among equals.

#include <algorithm>
#include <vector>

#include "engine/Core/Ref.h"

namespace Game::Others::Others {

template <class Area>
class OverlapAreaList {
public:
    /// One more collider of area overlaps; true when the area is newly listed.
    bool Enter(Area* area) {
        auto it = Find(area);
        if (it != _entries.end()) {
            ++it->colliders;
            return false;
        }
        _entries.push_back({Engine::Ref<Area>(area), 1});
        return true;
    }
    /// One collider of area is left; true when that was its last one (the area leaves the list).
    bool Exit(Area* area) {
        auto it = Find(area);
        if (it == _entries.end()) return false;
        if (--it->colliders > 0) return false;
        _entries.erase(it);
        return true;
    }
    /// The highest priority, the later entered among equals; null when none is listed.
    Area* Governing() const {
        Area* best = nullptr;
        for (const auto& e : _entries) {
            Area* a = e.area.get();
            if (a != nullptr && (best == nullptr || a->priority >= best->priority)) best = a;
        }
        return best;
    }
    bool empty() const {
        return std::none_of(_entries.begin(), _entries.end(), [](const Entry& e) { return bool(e.area); });
    }
    int size() const { return static_cast<int>(_entries.size()); }

private:
    struct Entry {
        Engine::Ref<Area> area;
        int colliders = 0;
    };
    typename std::vector<Entry>::iterator Find(Area* area) {
        return std::find_if(_entries.begin(), _entries.end(),
                            [area](const Entry& e) { return e.area.get() == area; });
    }
    std::vector<Entry> _entries;
};

}  // namespace Game::Others::Others
