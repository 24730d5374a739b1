/*
 * Implements BigInteger on top of Boost's cpp_int, which is constructed by hand inside the
 * object's raw byte buffer. Each constructor must place an Int there first; after that the methods
 * reach it through V, and the destructor ends its life. Results computed as an Int are wrapped by
 * BigIntegerAccess::Make. The rest converts to and from text, doubles, machine integers,
 * sign-and-words and two's complement bytes, with out-of-range values clamped and zero divisors
 * logged instead of raising an exception.
 */
#include "engine/Numerics/BigInteger.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <iterator>
#include <limits>
#include <new>
#include <ostream>

#include "engine/Core/Debug.h"

namespace Engine {

using Int = boost::multiprecision::cpp_int;

// The header reserves 32 bytes aligned to 16 without seeing the library type, so a library or
// setting that makes Int larger must stop the build here, not overwrite memory.
static_assert(sizeof(Int) <= 32, "BigInteger's buffer is too small for the multiprecision integer");
static_assert(alignof(Int) <= 16, "BigInteger's buffer is not aligned enough");

// The friend named in the header: it gives this file access to the private buffer while the header
// stays free of library types.
struct BigIntegerAccess {
    // The buffer is declared as bytes, so launder is needed to get a valid pointer to the Int
    // built in it.
    static Int& Get(BigInteger& value) { return *std::launder(reinterpret_cast<Int*>(value._storage)); }
    static const Int& Get(const BigInteger& value) {
        return *std::launder(reinterpret_cast<const Int*>(value._storage));
    }
    static BigInteger Make(Int&& value) {
        BigInteger result;
        // result already holds a live Int, so this assigns; a second placement new would skip its
        // destructor.
        Get(result) = std::move(value);
        return result;
    }
};

namespace {

Int& V(BigInteger& value) {
    return BigIntegerAccess::Get(value);
}
const Int& V(const BigInteger& value) {
    return BigIntegerAccess::Get(value);
}

// A fixed ASCII set, so parsing does not depend on the process locale as std::isspace would.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The integer part of a finite double, exactly.
Int TruncatedDouble(double value) {
    double whole = std::trunc(value);
    if (whole == 0.0) return Int(0);
    int exponent = 0;
    double fraction = std::frexp(std::fabs(whole), &exponent);  // [0.5, 1) * 2^exponent
    // A double has 53 significant bits, so scaling the fraction by 2^53 gives a whole number. For
    // 6.0 the fraction is 0.75 and the exponent 3, which becomes 3 - 53 = -50; shifting right by
    // 50 gives 6 again.
    auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    Int result(mantissa);
    if (exponent > 0) {
        result <<= exponent;
    } else if (exponent < 0) {
        // Drops only zero bits, because whole has no fractional part.
        result >>= -exponent;
    }
    return whole < 0 ? Int(-result) : result;
}

}  // namespace

BigInteger::BigInteger() noexcept {
    new (_storage) Int();
}
BigInteger::BigInteger(long long value, SignedTag) noexcept {
    new (_storage) Int(value);
}
BigInteger::BigInteger(unsigned long long value, UnsignedTag) noexcept {
    new (_storage) Int(value);
}
BigInteger::BigInteger(double value) noexcept {
    // The Int must exist before V may be used, and it stays 0 for NaN and infinities.
    new (_storage) Int();
    if (std::isfinite(value)) V(*this) = TruncatedDouble(value);
}

BigInteger::BigInteger(const BigInteger& other) {
    new (_storage) Int(V(other));
}
BigInteger::BigInteger(BigInteger&& other) noexcept {
    // other keeps a constructed Int, which its own destructor still has to destroy.
    new (_storage) Int(std::move(V(other)));
}
BigInteger& BigInteger::operator=(const BigInteger& other) {
    V(*this) = V(other);
    return *this;
}
BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    V(*this) = std::move(V(other));
    return *this;
}
BigInteger::~BigInteger() {
    // The compiler sees only bytes, so without this call any heap memory of a large value would
    // leak.
    V(*this).~Int();
}

BigInteger BigInteger::RoundHalfToEven(double value) noexcept {
    if (!std::isfinite(value)) return BigInteger();
    // nearbyint rounds half to even in the default rounding mode and is exact for large values.
    return BigInteger(std::nearbyint(value));
}

// result is written only at the very end, so a failed parse leaves it unchanged.
bool BigInteger::TryParse(std::string_view text, BigInteger& result) {
    size_t i = 0;
    size_t end = text.size();
    while (i < end && IsSpace(text[i])) ++i;
    while (end > i && IsSpace(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Catches empty text, white space alone and a sign with no digits.
    if (i == end) return false;
    for (size_t k = i; k < end; ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
    }
    // Nineteen digits at a time fit in a uint64.
    Int value;
    // scale reaches at most 10^19, which is also below 2^64. With 21 digits the first pass takes
    // 19, and the second multiplies by 100 and adds the last two.
    while (i < end) {
        size_t chunk = std::min<size_t>(19, end - i);
        uint64_t part = 0;
        uint64_t scale = 1;
        for (size_t k = 0; k < chunk; ++k) {
            part = part * 10 + static_cast<uint64_t>(text[i + k] - '0');
            scale *= 10;
        }
        value *= scale;
        value += part;
        i += chunk;
    }
    if (negative) value = -value;
    V(result) = std::move(value);
    return true;
}

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
    BigInteger result;
    if (!TryParse(text, result)) return std::nullopt;
    return result;
}

BigInteger BigInteger::Parse(std::string_view text) {
    BigInteger result;
    if (!TryParse(text, result)) {
        // Logs at most 64 characters, so a very long text cannot flood the log.
        Debug::LogWarning("BigInteger: not a number: \"" + std::string(text.substr(0, 64)) + "\"");
        return BigInteger();
    }
    return result;
}

std::string BigInteger::ToString() const {
    return V(*this).str();
}

double BigInteger::ToDouble() const noexcept {
    const Int& value = V(*this);
    int sign = value.sign();
    if (sign == 0) return 0.0;
    Int magnitude = abs(value);
    // msb raises an exception for zero and negative values, hence the early return and the
    // absolute value above. It counts from 0, so 1 is added.
    unsigned bits = msb(magnitude) + 1;
    double result;
    if (bits <= 64) {
        result = static_cast<double>(static_cast<uint64_t>(magnitude));
    } else {
        // Keep the top 64 bits and fold everything below into the lowest one (a sticky bit), so
        // the hardware conversion rounds to nearest even exactly as on the full value.
        unsigned shift = bits - 64;
        auto top = static_cast<uint64_t>(magnitude >> shift);
        // A lowest set bit below shift means something nonzero was cut off, so an apparent tie
        // must round up.
        if (lsb(magnitude) < shift) top |= 1;
        // The cap keeps the shift within int; 4096 is far past the double range, so ldexp still
        // gives infinity.
        result = std::ldexp(static_cast<double>(top), static_cast<int>(std::min<unsigned>(shift, 4096)));
    }
    return sign < 0 ? -result : result;
}

int64_t BigInteger::ToInt64() const noexcept {
    const Int& value = V(*this);
    static const Int lo(std::numeric_limits<int64_t>::min());
    static const Int hi(std::numeric_limits<int64_t>::max());
    if (value < lo) return std::numeric_limits<int64_t>::min();
    if (value > hi) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(value);
}

int32_t BigInteger::ToInt32() const noexcept {
    // ToInt64 has already clamped, so 2^70 arrives as the int64 maximum and is clamped again here.
    int64_t value = ToInt64();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

bool BigInteger::FitsInInt64() const noexcept {
    const Int& value = V(*this);
    if (value.sign() == 0) return true;
    Int magnitude = abs(value);
    unsigned top = msb(magnitude);
    // Any magnitude below 2^63 fits with either sign.
    if (top < 63) return true;
    // Only -2^63 has bit 63 set and still fits.
    return top == 63 && value.sign() < 0 && lsb(magnitude) == 63;
}

int BigInteger::Sign() const noexcept {
    return V(*this).sign();
}

BigInteger BigInteger::Abs(const BigInteger& value) {
    return BigIntegerAccess::Make(abs(V(value)));
}

BigInteger BigInteger::Pow(const BigInteger& value, int exponent) {
    if (exponent < 0) {
        const Int& v = V(value);
        if (v == 1) return BigInteger(1);
        // In C++ -3 % 2 is -1, not 1, so the test compares with 0.
        if (v == -1) return BigInteger((exponent % 2 == 0) ? 1 : -1);
        return BigInteger();
    }
    return BigIntegerAccess::Make(boost::multiprecision::pow(V(value), static_cast<unsigned>(exponent)));
}

BigInteger::SignAndBits BigInteger::ToSignAndBits() const {
    const Int& value = V(*this);
    SignAndBits form;
    static const Int lo(std::numeric_limits<int32_t>::min());
    static const Int hi(std::numeric_limits<int32_t>::max());
    // The minimum is left out on purpose: -2^31 is written as sign -1 with the single word
    // 0x80000000.
    if (value > lo && value <= hi) {
        form.sign = static_cast<int32_t>(value);
        return form;
    }
    form.sign = value.sign() < 0 ? -1 : 1;
    std::vector<uint32_t> words;
    // The false argument puts the least significant word first, the order FromSignAndBits reads.
    export_bits(Int(abs(value)), std::back_inserter(words), 32, false);
    while (!words.empty() && words.back() == 0) words.pop_back();
    form.bits = std::move(words);
    return form;
}

BigInteger BigInteger::FromSignAndBits(int32_t sign, const std::optional<std::vector<uint32_t>>& bits) {
    // Without words, sign is the value itself, not just its sign; words that are present but empty
    // give 0.
    if (!bits) return BigInteger(sign);
    Int magnitude;
    if (!bits->empty()) import_bits(magnitude, bits->begin(), bits->end(), 32, false);
    if (sign < 0) magnitude = -magnitude;
    return BigIntegerAccess::Make(std::move(magnitude));
}

std::vector<uint8_t> BigInteger::ToByteArray() const {
    const Int& value = V(*this);
    bool negative = value.sign() < 0;
    // A negative value is the bitwise complement of (|value| - 1).
    Int magnitude = negative ? Int(abs(value) - 1) : value;
    std::vector<uint8_t> bytes;
    if (magnitude.sign() != 0) export_bits(magnitude, std::back_inserter(bytes), 8, false);
    while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
    // A set top bit would read as a negative sign, so 200 becomes C8 00. For -129 the magnitude is
    // 128, giving 80 00 and, once complemented, 7F FF.
    if (bytes.empty() || (bytes.back() & 0x80) != 0) bytes.push_back(0);
    if (negative) {
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
    }
    return bytes;
}

BigInteger BigInteger::FromByteArray(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return BigInteger();
    bool negative = (bytes.back() & 0x80) != 0;
    std::vector<uint8_t> work(bytes.begin(), bytes.end());
    if (negative) {
        for (uint8_t& b : work) b = static_cast<uint8_t>(~b);
    }
    Int magnitude;
    import_bits(magnitude, work.begin(), work.end(), 8, false);
    // Undoes the complement: the single byte FF becomes 00, and -(0 + 1) is -1.
    if (negative) magnitude = -(magnitude + 1);
    return BigIntegerAccess::Make(std::move(magnitude));
}

BigInteger BigInteger::operator-() const {
    return BigIntegerAccess::Make(-V(*this));
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    V(*this) += V(other);
    return *this;
}
BigInteger& BigInteger::operator-=(const BigInteger& other) {
    V(*this) -= V(other);
    return *this;
}
BigInteger& BigInteger::operator*=(const BigInteger& other) {
    V(*this) *= V(other);
    return *this;
}
BigInteger& BigInteger::operator/=(const BigInteger& other) {
    // cpp_int raises an exception on a zero divisor, so the check must come before the division.
    if (V(other).sign() == 0) {
        Debug::LogError("BigInteger: division by zero");
        V(*this) = 0;
        return *this;
    }
    V(*this) /= V(other);
    return *this;
}
BigInteger& BigInteger::operator%=(const BigInteger& other) {
    // The library raises an exception here too, so zero is handled first.
    if (V(other).sign() == 0) {
        Debug::LogError("BigInteger: remainder by zero");
        V(*this) = 0;
        return *this;
    }
    V(*this) %= V(other);
    return *this;
}
BigInteger& BigInteger::operator++() {
    ++V(*this);
    return *this;
}
BigInteger& BigInteger::operator--() {
    --V(*this);
    return *this;
}
BigInteger BigInteger::operator++(int) {
    BigInteger old = *this;
    ++V(*this);
    return old;
}
BigInteger BigInteger::operator--(int) {
    BigInteger old = *this;
    --V(*this);
    return old;
}

int BigInteger::Compare(const BigInteger& a, const BigInteger& b) noexcept {
    return V(a).compare(V(b));
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) {
    return out << value.ToString();
}

}  // namespace Engine
