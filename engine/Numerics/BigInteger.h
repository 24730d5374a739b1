#pragma once
// Arbitrary-precision signed integer: the one type for every amount of currency and every price.
// Arithmetic follows the usual integer rules: division truncates toward zero and the remainder
// takes the sign of the dividend. Text is decimal and locale independent. The value lives in a
// fixed buffer inside the object (no heap for ordinary amounts); the multiprecision library stays
// out of this header.

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class BigInteger {
public:
    BigInteger() noexcept;
    template <std::signed_integral T>
    BigInteger(T value) noexcept : BigInteger(static_cast<long long>(value), SignedTag{}) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) BigInteger(T value)
    noexcept : BigInteger(static_cast<unsigned long long>(value), UnsignedTag{}) {}
    /// The integer part of value (truncated toward zero); NaN and infinities give 0.
    explicit BigInteger(double value) noexcept;

    BigInteger(const BigInteger& other);
    BigInteger(BigInteger&& other) noexcept;
    BigInteger& operator=(const BigInteger& other);
    BigInteger& operator=(BigInteger&& other) noexcept;
    ~BigInteger();

    /// value rounded to the nearest integer, halves to the even neighbour (2.5 -> 2, -3.5 -> -4);
    /// NaN and infinities give 0.
    static BigInteger RoundHalfToEven(double value) noexcept;

    /// Decimal text: optional white space, an optional '+' or '-', at least one digit, optional
    /// white space. No group separators, no exponent, whatever the process locale.
    static bool TryParse(std::string_view text, BigInteger& result);
    static std::optional<BigInteger> TryParse(std::string_view text);
    /// As TryParse; text that is not a number gives 0 and a logged warning.
    static BigInteger Parse(std::string_view text);

    /// Decimal digits with a leading '-' when negative.
    std::string ToString() const;
    /// The nearest double (ties to even); beyond the double range, plus or minus infinity.
    double ToDouble() const noexcept;
    /// The value clamped to the int64 range.
    int64_t ToInt64() const noexcept;
    /// The value clamped to the int32 range.
    int32_t ToInt32() const noexcept;
    bool FitsInInt64() const noexcept;

    /// -1, 0 or 1.
    int Sign() const noexcept;
    bool IsZero() const noexcept { return Sign() == 0; }

    static BigInteger Abs(const BigInteger& value);
    /// value to the power exponent; a negative exponent gives 0 (1 for a value of 1, and 1 or -1
    /// for -1), as the integer part of the real result.
    static BigInteger Pow(const BigInteger& value, int exponent);
    static BigInteger Min(const BigInteger& a, const BigInteger& b) { return b < a ? b : a; }
    static BigInteger Max(const BigInteger& a, const BigInteger& b) { return a < b ? b : a; }

    /// The save file's form of a big value: values that fit in 32 signed bits, except the most
    /// negative one, are the sign member alone (no words); any other value has +1 or -1 as sign
    /// and its magnitude in words, least significant first, without leading zero words.
    struct SignAndBits {
        int32_t sign = 0;
        std::optional<std::vector<uint32_t>> bits;
    };
    SignAndBits ToSignAndBits() const;
    /// Reads that form back. With words present, a negative sign makes the value negative and
    /// any other sign positive; leading zero words are allowed.
    static BigInteger FromSignAndBits(int32_t sign, const std::optional<std::vector<uint32_t>>& bits);

    /// Shortest two's complement form, least significant byte first (0 is one zero byte).
    std::vector<uint8_t> ToByteArray() const;
    /// Reads a two's complement form of any length, least significant byte first (empty is 0).
    static BigInteger FromByteArray(std::span<const uint8_t> bytes);

    BigInteger operator-() const;
    BigInteger operator+() const { return *this; }
    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    /// Division by zero gives 0 and logs an error.
    BigInteger& operator/=(const BigInteger& other);
    /// Remainder by zero gives 0 and logs an error.
    BigInteger& operator%=(const BigInteger& other);
    BigInteger& operator++();
    BigInteger& operator--();
    BigInteger operator++(int);
    BigInteger operator--(int);

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
    friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }

    friend bool operator==(const BigInteger& a, const BigInteger& b) noexcept { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept {
        return Compare(a, b) <=> 0;
    }

    /// Writes ToString() (lets test frameworks print amounts).
    friend std::ostream& operator<<(std::ostream& out, const BigInteger& value);

private:
    struct SignedTag {};
    struct UnsignedTag {};
    BigInteger(long long value, SignedTag) noexcept;
    BigInteger(unsigned long long value, UnsignedTag) noexcept;
    static int Compare(const BigInteger& a, const BigInteger& b) noexcept;

    friend struct BigIntegerAccess;
    alignas(16) std::byte _storage[32];
};

}  // namespace Engine
