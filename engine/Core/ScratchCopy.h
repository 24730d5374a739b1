#pragma once
// ScratchCopy<T, Site>: a copy of a list to walk while the walk may change the list (a callback
// enables or destroys something), without a heap allocation per frame. The outermost walk of a
// call site (its Site tag) reuses one buffer that keeps its capacity; a walk nested inside it gets
// a buffer of its own. Main thread only, like the lists it copies.

#include <vector>

namespace Engine {

template <class T, class Site>
class ScratchCopy {
public:
    template <class Range>
    explicit ScratchCopy(const Range& source) : _list(Depth()++ == 0 ? Shared() : _own) {
        _list.assign(std::begin(source), std::end(source));
    }
    ~ScratchCopy() {
        --Depth();
        _list.clear();
    }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;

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

}  // namespace Engine
