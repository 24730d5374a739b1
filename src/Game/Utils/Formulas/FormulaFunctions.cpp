#include "Game/Utils/Formulas/FormulaFunctions.h"

#include <algorithm>
#include <cmath>

#include "Game/Utils/Formulas/FormulaError.h"
#include "Game/Utils/InvariantNumber.h"
#include "engine/Core/Debug.h"

namespace Game::Utils::Formulas {

namespace {

constexpr std::string_view kNames[] = {"min", "max", "pow", "floor"};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Word characters as the regular-expression boundary sees them; bytes of non-ASCII letters count.
bool IsWordChar(char c) {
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

}  // namespace

std::optional<FormulaFunctions::Match> FormulaFunctions::FindFunction(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsWordChar(text[i]) || (i > 0 && IsWordChar(text[i - 1]))) continue;
        for (std::string_view name : kNames) {
            if (!StartsWithIgnoreCase(text.substr(i), name)) continue;
            size_t open = i + name.size();
            if (open >= text.size() || text[open] != '(') continue;
            // The call ends at the first ')' that closes at depth 0; without one there is no
            // call at this position.
            int depth = 0;
            for (size_t j = open + 1; j < text.size(); ++j) {
                if (text[j] == '(') {
                    ++depth;
                } else if (text[j] == ')') {
                    if (depth == 0) return Match{i, name.size(), j + 1};
                    --depth;
                }
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> FormulaFunctions::SplitArguments(std::string_view text) {
    std::vector<std::string> arguments;
    std::string current;
    int depth = 0;
    auto flush = [&] {
        if (!current.empty()) arguments.emplace_back(InvariantNumber::Trim(current));
        current.clear();
    };
    for (char c : text) {
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            depth = std::max(0, depth - 1);
        } else if (c == ',' && depth == 0) {
            flush();
            continue;
        }
        current += c;
    }
    flush();
    return arguments;
}

double FormulaFunctions::Call(std::string_view name, const std::vector<double>& arguments) const {
    auto need = [&](size_t count) {
        if (arguments.size() < count)
            throw FormulaError(std::string(name) + " needs " + std::to_string(count) + " argument" +
                               (count == 1 ? "" : "s") + ", got " + std::to_string(arguments.size()));
    };
    double result = 0.0;
    if (name == "min") {
        need(1);
        result = *std::min_element(arguments.begin(), arguments.end());
    } else if (name == "max") {
        need(1);
        result = *std::max_element(arguments.begin(), arguments.end());
    } else if (name == "pow") {
        need(2);
        result = std::pow(arguments[0], arguments[1]);
    } else {
        need(1);
        result = std::floor(arguments[0]);
    }
    if (!std::isfinite(result))
        throw FormulaError(std::string(name) + " gives a value that is not a finite number");
    return result;
}

std::string FormulaFunctions::ProcessCustomFunctions(std::string_view text, int nesting) {
    if (nesting > MaxNesting)
        throw FormulaError("Functions nested deeper than " + std::to_string(MaxNesting) + " levels");
    std::string working(text);
    for (int expansion = 0;; ++expansion) {
        auto match = FindFunction(working);
        if (!match) return working;
        if (expansion == MaxExpansions) {
            std::string message = "ProcessCustomFunctions exceeded " + std::to_string(LoggedExpansionLimit) +
                                  " iterations for expression: " + std::string(text);
            if (_quiet) throw FormulaError(message);
            Engine::Debug::LogError(message);
            return working;
        }
        std::string name(match->nameLength, '\0');
        std::transform(working.begin() + static_cast<std::ptrdiff_t>(match->start),
                       working.begin() + static_cast<std::ptrdiff_t>(match->start + match->nameLength),
                       name.begin(), Lower);
        size_t argumentsStart = match->start + match->nameLength + 1;
        std::string_view inside =
            std::string_view(working).substr(argumentsStart, match->end - 1 - argumentsStart);
        std::vector<double> values;
        for (const std::string& argument : SplitArguments(inside))
            values.push_back(Compute(argument, nesting + 1));
        working.replace(match->start, match->end - match->start, InvariantNumber::Format(Call(name, values)));
    }
}

double FormulaFunctions::Compute(std::string_view text, int nesting) {
    std::string expanded = ProcessCustomFunctions(text, nesting);
    double value = 0.0;
    std::string error;
    if (!_evaluator.Evaluate(expanded, value, error)) throw FormulaError(error);
    return value;
}

}  // namespace Game::Utils::Formulas
