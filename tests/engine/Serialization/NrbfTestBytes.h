#pragma once
// Builds expected or hand-made MS-NRBF byte streams in tests, record by record.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace NrbfTest {

struct Bytes {
    std::vector<uint8_t> data;

    Bytes& u8(uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes& i32(int32_t v) { return raw(v); }
    Bytes& i64(int64_t v) { return raw(v); }
    Bytes& f32(float v) { return raw(v); }
    template <typename T>
    Bytes& raw(T v) {
        size_t at = data.size();
        data.resize(at + sizeof v);
        std::memcpy(data.data() + at, &v, sizeof v);
        return *this;
    }
    /// A length-prefixed UTF-8 string.
    Bytes& str(const std::string& s) {
        auto length = static_cast<uint32_t>(s.size());
        do {
            uint8_t part = length & 0x7F;
            length >>= 7;
            if (length) part |= 0x80;
            data.push_back(part);
        } while (length);
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& append(const std::vector<uint8_t>& more) {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }

    /// The stream header with root id 1 (or the given one).
    Bytes& header(int32_t rootId = 1) { return u8(0).i32(rootId).i32(-1).i32(1).i32(0); }
    Bytes& library(int32_t id, const std::string& name) { return u8(12).i32(id).str(name); }
    Bytes& end() { return u8(11); }
};

}  // namespace NrbfTest
