#pragma once
// Lists for per-frame walks, without a heap allocation per frame. The outermost use of a call site
// (its Site tag) reuses one buffer that keeps its capacity; a use nested inside it gets a buffer
// of its own. Main thread only, like the lists they hold.
//   ScratchList<T, Site>: an empty list to collect into, then walk.
//   ScratchCopy<T, Site>: a copy of a list to walk while the walk may change the list (a callback
//   enables or destroys something).

#include <vector>

namespace Engine {

template <class T, class Site>
class ScratchList {
public:
    ScratchList() : _list(Depth()++ == 0 ? Shared() : _own) { _list.clear(); }
    ~ScratchList() {
        _list.clear();
        --Depth();
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    /// Gives the site's buffer room for n items up front (at load), so its first busy frame
    /// does not grow it.
    static void Reserve(size_t n) { Shared().reserve(n); }

    std::vector<T>& list() { return _list; }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }
    size_t size() const { return _list.size(); }

private:
    static int& Depth() {
        static int depth = 0;
        return depth;
    }
    static std::vector<T>& Shared() {
        static std::vector<T> buffer;
        return buffer;
    }

    std::vector<T> _own;
    std::vector<T>& _list;
};

template <class T, class Site>
class ScratchCopy : public ScratchList<T, Site> {
public:
    template <class Range>
    explicit ScratchCopy(const Range& source) {
        this->list().assign(std::begin(source), std::end(source));
    }
};

}  // namespace Engine
