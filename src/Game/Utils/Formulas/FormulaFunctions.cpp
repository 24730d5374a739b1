/*
 * Reduces min, max, pow and floor calls in a formula to plain numbers, then has the arithmetic
 * evaluator compute what is left. Compute and Expand work on one text, and Call computes each
 * argument through Compute again, so nested calls are resolved by recursion with a growing nesting
 * count. The evaluator is shared by these levels, which works because it runs only after Expand
 * has returned for that text. Errors leave as FormulaError.
 */
#include "Game/Utils/Formulas/FormulaFunctions.h"

#include <algorithm>
#include <cmath>

#include "Game/Utils/Formulas/FormulaError.h"
#include "engine/Core/Debug.h"

namespace Game::Utils::Formulas {

namespace {

struct Name {
    std::string_view text;
    FormulaFunctions::Function function;
};
// Names must be lower case, since only the formula's side is lowered when comparing. A name with a
// new first letter also needs adding to the quick test in FindFunction.
constexpr Name kNames[] = {{"min", FormulaFunctions::Function::Min},
                           {"max", FormulaFunctions::Function::Max},
                           {"pow", FormulaFunctions::Function::Pow},
                           {"floor", FormulaFunctions::Function::Floor}};

char Lower(char c) {
    // Handles ASCII only, so the result does not depend on the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Word characters as the regular-expression boundary sees them; bytes of non-ASCII letters count.
bool IsWordChar(char c) {
    // Plain char may be signed, and then bytes from 0x80 up would be negative and fail the
    // comparison.
    auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           u >= 0x80;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

const char* FunctionName(FormulaFunctions::Function function) {
    // The names are string literals, so data() is null-terminated and can serve as a C string.
    for (const Name& name : kNames)
        if (name.function == function) return name.text.data();
    return "";
}

}  // namespace

std::optional<FormulaFunctions::Match> FormulaFunctions::FindFunction(std::string_view text, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        char first = Lower(text[i]);
        if (first != 'm' && first != 'p' && first != 'f') continue;
        // A digit counts as a word character too, so "2max(1,3)" holds no call.
        if (i > 0 && IsWordChar(text[i - 1])) continue;
        for (const Name& name : kNames) {
            if (name.text[0] != first || !StartsWithIgnoreCase(text.substr(i), name.text)) continue;
            size_t open = i + name.text.size();
            // The parenthesis must follow the name directly: "max (1,3)" is not a call.
            if (open >= text.size() || text[open] != '(') continue;
            // The call ends at the first ')' that closes at depth 0; without one there is no
            // call at this position.
            int depth = 0;
            // In "max(1,(2))" the inner pair raises and lowers the depth, and the last ')' gives
            // end 10. If nothing closes the call, the search moves on, so "max(1+min(2,3)" yields
            // the min call.
            for (size_t j = open + 1; j < text.size(); ++j) {
                if (text[j] == '(') {
                    ++depth;
                } else if (text[j] == ')') {
                    if (depth == 0) return Match{i, name.text.size(), j + 1, name.function};
                    --depth;
                }
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> FormulaFunctions::SplitArguments(std::string_view text) {
    std::vector<std::string_view> arguments;
    ForEachArgument(text, [&](std::string_view argument) { arguments.push_back(argument); });
    return arguments;
}

double FormulaFunctions::Call(const Match& match, std::string_view arguments, int nesting) {
    // min and max fold over every argument, pow takes the first two, floor the first; each
    // argument is computed (and so checked) whether or not it is used.
    int count = 0;
    // One pass serves all four functions. For pow and floor the folded value is a running maximum
    // that is replaced below.
    double folded = 0.0;
    double first = 0.0;
    double second = 0.0;
    ForEachArgument(arguments, [&](std::string_view argument) {
        double value = Compute(argument, nesting + 1);
        if (count == 0) {
            first = folded = value;
        } else {
            if (count == 1) second = value;
            folded = match.function == Function::Min ? std::min(folded, value) : std::max(folded, value);
        }
        ++count;
    });
    // Dropped empty arguments are not counted: "max(,3)" has one argument and gives 3, while
    // "pow(2,)" is refused.
    const int needed = match.function == Function::Pow ? 2 : 1;
    if (count < needed)
        throw FormulaError(std::string(FunctionName(match.function)) + " needs " + std::to_string(needed) +
                           " argument" + (needed == 1 ? "" : "s") + ", got " + std::to_string(count));
    double result = folded;
    if (match.function == Function::Pow) result = std::pow(first, second);
    if (match.function == Function::Floor) result = std::floor(first);
    // Finite arguments can still give a non-finite result, such as pow(-8,0.5). Stopping here
    // names the function and keeps such a value from being written into the text.
    if (!std::isfinite(result))
        throw FormulaError(std::string(FunctionName(match.function)) +
                           " gives a value that is not a finite number");
    return result;
}

void FormulaFunctions::Expand(std::string& working, std::string_view text, int nesting, Match match) {
    // The outermost text has nesting 0, so calls may stand 17 deep. An argument without calls
    // never gets here and is not limited.
    if (nesting > MaxNesting)
        throw FormulaError("Functions nested deeper than " + std::to_string(MaxNesting) + " levels");
    for (int expansion = 1;; ++expansion) {
        // In "2*max(1,4)" the call starts at 2 and ends at 10, so the arguments start at 6 and are
        // "1,4". The text then becomes "2*4".
        size_t argumentsStart = match.start + match.nameLength + 1;
        std::string_view arguments =
            std::string_view(working).substr(argumentsStart, match.end - 1 - argumentsStart);
        // The arguments are a view into working, so the call must be finished before the
        // replacement changes that string.
        double value = Call(match, arguments, nesting);
        working.replace(match.start, match.end - match.start, InvariantNumber::Format(value));
        // Nothing before the call just replaced can have become a call: the replaced text was
        // balanced and began at a word boundary.
        auto next = FindFunction(working, match.start);
        if (!next) return;
        // Exactly 17 calls pass; the limit applies only if another remains. Calls inside arguments
        // are expanded in their own copies and counted there.
        if (expansion == MaxExpansions) {
            std::string message = "ProcessCustomFunctions exceeded " + std::to_string(LoggedExpansionLimit) +
                                  " iterations for expression: " + std::string(text);
            if (_quiet) throw FormulaError(message);
            Engine::Debug::LogError(message);
            // The remaining calls stay in the text. Compute then passes it to the evaluator, which
            // accepts no names and so reports an error.
            return;
        }
        match = *next;
    }
}

std::string FormulaFunctions::ProcessCustomFunctions(std::string_view text, int nesting) {
    std::string working(text);
    if (auto match = FindFunction(working)) Expand(working, text, nesting, *match);
    return working;
}

double FormulaFunctions::Compute(std::string_view text, int nesting) {
    double value = 0.0;
    std::string error;
    bool ok;
    if (auto match = FindFunction(text)) {
        // The text may be a view into an outer call's working string, so the expansion is done on
        // a copy.
        std::string working(text);
        Expand(working, text, nesting, *match);
        ok = _evaluator.Evaluate(working, value, error);
    } else {
        // Most arguments are plain arithmetic: nothing to expand, nothing to copy.
        ok = _evaluator.Evaluate(text, value, error);
    }
    if (!ok) throw FormulaError(error);
    return value;
}

}  // namespace Game::Utils::Formulas
