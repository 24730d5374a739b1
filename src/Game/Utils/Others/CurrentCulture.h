#pragma once
// The player's number culture for texts shown on screen: amounts, multipliers and decimals use its
// decimal separator (a point, or a comma in many languages). Numbers read from configuration
// never go through it: they are always invariant. The language selection sets it; it starts as
// the invariant point.

namespace Game::Utils::Others {

class CurrentCulture {
public:
    static char DecimalSeparator() { return _decimalSeparator; }
    static void SetDecimalSeparator(char separator) { _decimalSeparator = separator; }
    /// Back to the invariant point (tests).
    static void Reset() { _decimalSeparator = '.'; }

private:
    static inline char _decimalSeparator = '.';
};

}  // namespace Game::Utils::Others
