#pragma once
// GraphicsBuffer: a block of records the drawing backend keeps on the GPU (instance data of a
// procedural draw, draw arguments). SetData copies the records in and bumps the version; the
// backend uploads a buffer the first time it draws with it and again only after a change, so a
// buffer filled once per level load costs nothing per frame. The CPU copy stays readable (GL 3.3
// has no indirect draws: the backend reads the arguments from it).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/Rendering/GpuResource.h"

namespace Engine {

class GraphicsBuffer {
public:
    /// count records of stride bytes each, zeroed.
    GraphicsBuffer(int count, int stride);

    int count() const { return _count; }
    int stride() const { return _stride; }
    const std::vector<std::byte>& bytes() const { return _bytes; }
    uint64_t version() const { return _version; }

    /// Copies records in from the first; records beyond the buffer's count are dropped.
    template <class T>
    void SetData(std::span<const T> records) {
        static_assert(std::is_trivially_copyable_v<T>);
        size_t n = std::min(records.size_bytes(), _bytes.size());
        if (n > 0) std::memcpy(_bytes.data(), records.data(), n);
        ++_version;
    }
    /// The record at index read as T (T no larger than the stride); zeros out of range.
    template <class T>
    T Get(int index) const {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        size_t at = static_cast<size_t>(index) * static_cast<size_t>(_stride);
        if (index >= 0 && index < _count && sizeof(T) <= static_cast<size_t>(_stride))
            std::memcpy(&value, _bytes.data() + at, sizeof(T));
        return value;
    }

    GpuResource* gpuResource() const { return _gpu.get(); }
    void SetGpuResource(std::unique_ptr<GpuResource> resource) const { _gpu = std::move(resource); }

private:
    int _count;
    int _stride;
    std::vector<std::byte> _bytes;
    uint64_t _version = 1;
    mutable std::unique_ptr<GpuResource> _gpu;
};

}  // namespace Engine
