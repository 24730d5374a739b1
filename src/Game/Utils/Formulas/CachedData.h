#pragma once
// One remembered evaluation: the formula text, the placeholder values substituted into it (in
// substitution order) and the result.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Utils::Formulas {

struct CachedData {
    std::string Expression;
    /// (placeholder, value text); the placeholders are FormulaCalculator's constants.
    std::vector<std::pair<std::string_view, std::string>> Variables;
    double Result = 0.0;

    /// Same formula and the same (placeholder, value) pairs.
    bool operator==(const CachedData& other) const {
        if (Expression != other.Expression || Variables.size() != other.Variables.size()) return false;
        for (const auto& pair : Variables) {
            bool found = false;
            for (const auto& otherPair : other.Variables) found = found || otherPair == pair;
            if (!found) return false;
        }
        return true;
    }
};

}  // namespace Game::Utils::Formulas
