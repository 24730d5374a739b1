#pragma once
// The functions of the formula language, min, max, pow and floor (names in any case), expanded
// into numbers before the arithmetic runs: the leftmost call whose parentheses balance is computed
// from its arguments (each expanded and computed in turn) and its text replaced by the result,
// up to MaxExpansions calls per text. Nested calls recurse at most MaxNesting levels deep.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Utils/Formulas/ArithmeticEvaluator.h"

namespace Game::Utils::Formulas {

class FormulaFunctions {
public:
    /// Calls expanded in one text; one more is logged as exceeding LoggedExpansionLimit.
    static constexpr int MaxExpansions = 17;
    /// The number the iteration log names (kept as the players' support tools know it).
    static constexpr int LoggedExpansionLimit = 16;
    /// Function calls nested inside the arguments of other calls.
    static constexpr int MaxNesting = 16;

    /// One function call found in a text: [start, end) covers the name through its ')'.
    struct Match {
        size_t start = 0;
        size_t nameLength = 0;
        size_t end = 0;
    };

    /// quiet: report the expansion limit as a FormulaError instead of a log line.
    explicit FormulaFunctions(ArithmeticEvaluator& evaluator, bool quiet = false)
        : _evaluator(evaluator), _quiet(quiet) {}

    /// Expands text's function calls; throws FormulaError when an argument cannot be computed,
    /// a function lacks arguments or the nesting is too deep. A text needing more than
    /// MaxExpansions expansions is logged and returned as it then stands.
    std::string ProcessCustomFunctions(std::string_view text, int nesting = 0);
    /// Expands and computes text into a finite number; throws FormulaError otherwise.
    double Compute(std::string_view text, int nesting = 0);

    /// The leftmost call of min, max, pow or floor that starts at a word boundary and whose
    /// parentheses close.
    static std::optional<Match> FindFunction(std::string_view text);
    /// Top-level comma-separated arguments, each trimmed; an argument with no characters at all
    /// is dropped, one of spaces only is kept as an empty text.
    static std::vector<std::string> SplitArguments(std::string_view text);

private:
    double Call(std::string_view name, const std::vector<double>& arguments) const;

    ArithmeticEvaluator& _evaluator;
    bool _quiet = false;
};

}  // namespace Game::Utils::Formulas
