/*
 * Evaluates an arithmetic expression in one pass from left to right with two stacks, one of values
 * and one of pending operators. Evaluate alternates between expecting an operand and expecting an
 * operator, which is how it tells a sign from a subtraction and catches misplaced tokens. ApplyTop
 * takes one operator off and folds it into the values, and Precedence decides when that happens.
 * Both stacks are members cleared at the start of each call, so one evaluator cannot run two
 * expressions at the same time.
 */
#include "Game/Utils/Formulas/ArithmeticEvaluator.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "Game/Utils/InvariantNumber.h"

namespace Game::Utils::Formulas {

namespace {

std::string At(size_t position) {
    return " at position " + std::to_string(position);
}

std::string Shown(char c) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return "character";
    return std::string("'") + c + "'";
}

// A number token as scanned by InvariantNumber::ScanUnsignedNumber. Whole numbers of up to 15
// digits (the common case: substituted levels and distances) are exact without the general parser.
bool ParseNumber(std::string_view token, double& number) {
    // Fifteen digits stay below 2^53, so the conversion to double loses nothing. A token such as
    // "12.5" stops this loop at the point and goes to from_chars instead.
    if (token.size() <= 15) {
        uint64_t whole = 0;
        size_t i = 0;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9')
            whole = whole * 10 + (token[i++] - '0');
        if (i == token.size()) {
            number = static_cast<double>(whole);
            return true;
        }
    }
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), number);
    return ec == std::errc() && end == token.data() + token.size() && std::isfinite(number);
}

}  // namespace

// A higher number binds tighter; an open parenthesis ranks below all operators.
int ArithmeticEvaluator::Precedence(Op op) {
    switch (op) {
        case Op::Add:
        case Op::Subtract:
            return 1;
        case Op::Multiply:
        case Op::Divide:
            return 2;
        case Op::Negate:
        case Op::Plus:
            return 3;
        case Op::Open:
            return 0;
    }
    return 0;
}

// Needs one value on the stack for a sign and two for a binary operator, which Evaluate ensures by
// pushing operators only in their proper places.
bool ArithmeticEvaluator::ApplyTop(std::string& error) {
    Op op = _ops.back();
    _ops.pop_back();
    if (IsUnary(op)) {
        if (op == Op::Negate) _values.back() = -_values.back();
        return true;
    }
    // The right operand was pushed last, so it comes off first: for "8-3" right is 3 and left is
    // 8. The result overwrites left in place.
    double right = _values.back();
    _values.pop_back();
    double& left = _values.back();
    switch (op) {
        case Op::Add:
            left += right;
            break;
        case Op::Subtract:
            left -= right;
            break;
        case Op::Multiply:
            left *= right;
            break;
        case Op::Divide:
            if (right == 0.0) {
                error = "Division by zero";
                return false;
            }
            left /= right;
            break;
        default:
            break;
    }
    // Catches overflow at the step that caused it, before the value feeds another operation.
    if (!std::isfinite(left)) {
        error = "Result is not a finite number";
        return false;
    }
    return true;
}

// Returns false with a message in error on failure; on success error is left as it was.
bool ArithmeticEvaluator::Evaluate(std::string_view text, double& value, std::string& error) {
    _values.clear();
    _ops.clear();
    int depth = 0;
    bool expectOperand = true;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (InvariantNumber::IsWhiteSpace(c)) {
            ++i;
            continue;
        }
        if (expectOperand) {
            size_t length = InvariantNumber::ScanUnsignedNumber(text.substr(i));
            if (length > 0) {
                double number = 0.0;
                if (!ParseNumber(text.substr(i, length), number)) {
                    error = "Number out of range" + At(i);
                    return false;
                }
                _values.push_back(number);
                i += length;
                expectOperand = false;
            } else if (c == '(') {
                if (++depth > MaxParenthesesDepth) {
                    error = "Parentheses nested deeper than " + std::to_string(MaxParenthesesDepth);
                    return false;
                }
                _ops.push_back(Op::Open);
                ++i;
            } else if (c == '-' || c == '+') {
                // Signs are stacked without applying anything, as their operand is still to come.
                // "--5" stacks two negations, which later give 5.
                _ops.push_back(c == '-' ? Op::Negate : Op::Plus);
                ++i;
            } else {
                error = "Syntax error: expected a number, found " + Shown(c) + At(i);
                return false;
            }
            continue;
        }
        // After an operand: a binary operator or a closing parenthesis.
        if (c == ')') {
            while (!_ops.empty() && _ops.back() != Op::Open)
                if (!ApplyTop(error)) return false;
            if (_ops.empty()) {
                error = "Syntax error: unmatched ')'" + At(i);
                return false;
            }
            // Drops the parenthesis itself. expectOperand stays false, so the finished group
            // counts as an operand and an operator must follow.
            _ops.pop_back();
            --depth;
            ++i;
            continue;
        }
        Op op;
        switch (c) {
            case '+':
                op = Op::Add;
                break;
            case '-':
                op = Op::Subtract;
                break;
            case '*':
                op = Op::Multiply;
                break;
            case '/':
                op = Op::Divide;
                break;
            default:
                error = "Syntax error: expected an operator, found " + Shown(c) + At(i);
                return false;
        }
        // Left-associative: apply what binds at least as tightly (unary signs bind tightest).
        while (!_ops.empty() && _ops.back() != Op::Open && Precedence(_ops.back()) >= Precedence(op))
            if (!ApplyTop(error)) return false;
        // In "8-3-2" the second minus first applies 8-3=5, and the end gives 5-2=3. In "2+3*4" the
        // plus ranks 1 against 2 and waits, so 3*4=12 is done first and the result is 14.
        _ops.push_back(op);
        expectOperand = true;
        ++i;
    }
    // Reached with an operand still due, as in "2+" or "("; blank text gets its own message.
    if (expectOperand) {
        error = _values.empty() && _ops.empty() ? "Empty expression" : "Syntax error: expression ends early";
        return false;
    }
    while (!_ops.empty()) {
        // A parenthesis still stacked at the end was never closed.
        if (_ops.back() == Op::Open) {
            error = "Syntax error: missing ')'";
            return false;
        }
        if (!ApplyTop(error)) return false;
    }
    // Each binary operator turned two values into one, so exactly one remains here.
    value = _values.back();
    if (!std::isfinite(value)) {
        error = "Result is not a finite number";
        return false;
    }
    return true;
}

}  // namespace Game::Utils::Formulas
