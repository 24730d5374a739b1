#pragma once
// A formula that cannot be computed: a syntax error, a missing game value, a result that is not a
// finite number. FormulaCalculator catches it, logs it with the formula and answers 0.

#include <stdexcept>

namespace Game::Utils::Formulas {

class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Game::Utils::Formulas
