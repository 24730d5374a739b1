#pragma once
// The arithmetic that remains of an economy formula once its placeholders and functions are
// expanded: numbers (a point as decimal separator, exponent notation such as 1.5e-3), the binary
// operators + - * /, unary minus and plus, and parentheses. Nothing else is accepted, so a formula
// from the remote configuration can only ever compute a number.
//
// The parser keeps its operands and operators on heap stacks rather than recursing, so the length
// of a formula never threatens the call stack; parentheses nested deeper than MaxParenthesesDepth
// are refused. Results and intermediate values that are not finite (a division by zero, an
// overflow) are an error, never an inf or NaN handed back to a price.
//
// One instance reuses its stacks between evaluations; main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace Game::Utils::Formulas {

class ArithmeticEvaluator {
public:
    static constexpr int MaxParenthesesDepth = 64;

    /// Computes text into value; on failure returns false and describes the problem in error.
    bool Evaluate(std::string_view text, double& value, std::string& error);

private:
    enum class Op : char { Add, Subtract, Multiply, Divide, Negate, Plus, Open };

    static int Precedence(Op op);
    static bool IsUnary(Op op) { return op == Op::Negate || op == Op::Plus; }
    /// Applies the operator on top of the stack to the operands; false (with error) when it cannot.
    bool ApplyTop(std::string& error);

    std::vector<double> _values;
    std::vector<Op> _ops;
};

}  // namespace Game::Utils::Formulas
