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
#include "Game/Utils/InvariantNumber.h"

namespace Game::Utils::Formulas {

class FormulaFunctions {
public:
    /// Calls expanded in one text; one more is logged as exceeding LoggedExpansionLimit.
    static constexpr int MaxExpansions = 17;
    /// The number the iteration log names (kept as the players' support tools know it).
    static constexpr int LoggedExpansionLimit = 16;
    /// Function calls nested inside the arguments of other calls.
    static constexpr int MaxNesting = 16;

    enum class Function { Min, Max, Pow, Floor };

    /// One function call found in a text: [start, end) covers the name through its ')'.
    struct Match {
        size_t start = 0;
        size_t nameLength = 0;
        size_t end = 0;
        Function function = Function::Min;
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
    /// parentheses close, looking from position from on.
    static std::optional<Match> FindFunction(std::string_view text, size_t from = 0);
    /// Top-level comma-separated arguments, each trimmed; an argument with no characters at all
    /// is dropped, one of spaces only is kept as an empty text.
    static std::vector<std::string_view> SplitArguments(std::string_view text);
    /// SplitArguments without the list: calls visit(argument) for each argument in order.
    template <class Visit>
    static void ForEachArgument(std::string_view text, Visit&& visit);

private:
    /// Expands the calls of working in place, the first being first (text is the original, for
    /// the log).
    void Expand(std::string& working, std::string_view text, int nesting, Match first);
    /// The value of one call from its argument text.
    double Call(const Match& match, std::string_view arguments, int nesting);

    ArithmeticEvaluator& _evaluator;
    bool _quiet = false;
};

template <class Visit>
void FormulaFunctions::ForEachArgument(std::string_view text, Visit&& visit) {
    int depth = 0;
    size_t start = 0;
    auto add = [&](size_t end) {
        if (end > start) visit(InvariantNumber::Trim(text.substr(start, end - start)));
        start = end + 1;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth > 0) --depth;
        } else if (c == ',' && depth == 0) {
            add(i);
        }
    }
    add(text.size());
}

}  // namespace Game::Utils::Formulas
