/*
 * Builds a tree of immutable nodes while the rules calculate, and later prints it as text. Each
 * operator computes its value at once from its operands' values and stores it in the new node, so
 * reading a figure never walks the tree. Copies of a formula share nodes, which is harmless
 * because nodes do not change.
 */
#include "formula.h"

#include "numtext.h"

#include <cmath>

namespace korvane {

namespace {

// Compares the sign bit as well, since == takes 0 and -0 as equal. A term whose value happens to
// be 0 does not match, so it stays visible in the formula.
bool isLiteral(const Formula &f, double v)
{
    return f.node().kind == Formula::Kind::Number && f.value() == v && !std::signbit(f.value()) == !std::signbit(v);
}
bool isMinusZero(double v) { return v == 0 && std::signbit(v); }

int precedence(Formula::Kind k)
{
    switch (k) {
    case Formula::Kind::Add:
    case Formula::Kind::Sub: return 1;
    case Formula::Kind::Mul:
    case Formula::Kind::Div: return 2;
    // Numbers, terms and roundup(...) rank highest, so the precedence tests never bracket them.
    default: return 3;
    }
}

}  // namespace

Formula::Formula(double number) noexcept : m_node(std::make_shared<const Node>(Node{Kind::Number, number, {}, {}, {}})) {}

Formula::Formula(const Formula &other) noexcept = default;
Formula::Formula(Formula &&other) noexcept = default;
Formula &Formula::operator=(const Formula &other) noexcept = default;
Formula &Formula::operator=(Formula &&other) noexcept = default;
Formula::~Formula() noexcept = default;

Formula Formula::term(CellRef cell, double value) noexcept
{
    return Formula(std::make_shared<const Node>(Node{Kind::Term, value, cell, {}, {}}));
}

Formula Formula::make(Kind kind, double value, const Formula &left, const Formula &right) noexcept
{
    return Formula(std::make_shared<const Node>(Node{kind, value, {}, left.m_node, right.m_node}));
}

Formula operator+(const Formula &a, const Formula &b) noexcept
{
    // 0 + -0 is +0, so returning b there would flip the sign bit; that case gets a real Add node.
    if (isLiteral(a, 0) && !isMinusZero(b.value()))
        return b;
    if (isLiteral(b, 0) && !isMinusZero(a.value()))
        return a;
    return Formula::make(Formula::Kind::Add, a.value() + b.value(), a, b);
}

Formula operator-(const Formula &a, const Formula &b) noexcept
{
    // Needs no test for -0, because -0 - 0 is still -0.
    if (isLiteral(b, 0))
        return a;
    return Formula::make(Formula::Kind::Sub, a.value() - b.value(), a, b);
}

Formula operator*(const Formula &a, const Formula &b) noexcept
{
    if (isLiteral(a, 1))
        return b;
    if (isLiteral(b, 1))
        return a;
    const double v = a.value() * b.value();
    // Keeps the computed product, not a plain 0, because 0 * -5 is -0. With an infinite or NaN
    // factor the result is NaN, and the full node shows where it came from.
    if ((isLiteral(a, 0) && std::isfinite(b.value())) || (isLiteral(b, 0) && std::isfinite(a.value())))
        return Formula(v);
    return Formula::make(Formula::Kind::Mul, v, a, b);
}

Formula operator/(const Formula &a, const Formula &b) noexcept
{
    if (isLiteral(b, 1))
        return a;
    return Formula::make(Formula::Kind::Div, a.value() / b.value(), a, b);
}

Formula roundup(const Formula &x, int decimals) noexcept
{
    return Formula::make(Formula::Kind::Roundup, roundup(x.value(), decimals), x, Formula(double(decimals)));
}

std::string formulaText(const Formula &f, const std::function<std::string(const Formula::Node &term)> &termText)
{
    const auto text = [&](const auto &self, const Formula::Node &n) -> std::string {
        switch (n.kind) {
        case Formula::Kind::Number: {
            // Tests the sign bit, not n.value < 0, so that -0 is bracketed like other negative
            // numbers.
            const std::string s = roundTripText(n.value);
            return std::signbit(n.value) ? "(" + s + ")" : s;
        }
        case Formula::Kind::Term: return termText(n);
        case Formula::Kind::Roundup: return "roundup(" + self(self, *n.left) + ", " + self(self, *n.right) + ")";
        default: break;
        }
        const int p = precedence(n.kind);
        // Left to right as evaluated: a right operand of the same precedence was grouped first.
        std::string left = self(self, *n.left), right = self(self, *n.right);
        if (precedence(n.left->kind) < p)
            left = "(" + left + ")";
        // Equal precedence needs brackets on the right only: 10 - (4 - 1) is 7, but 10 - 4 - 1 is
        // 5.
        if (precedence(n.right->kind) <= p)
            right = "(" + right + ")";
        const char *op = n.kind == Formula::Kind::Add ? " + " : n.kind == Formula::Kind::Sub ? " - "
                         : n.kind == Formula::Kind::Mul ? " * " : " / ";
        return left + op + right;
    };
    return text(text, f.node());
}

}  // namespace korvane
