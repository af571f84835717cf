#pragma once
// A number together with the formula that gave it. The quantity and dimension rules are templates
// over their value type: the recalculation runs them on plain doubles, an explanation runs the
// very same code on Formula, so what is explained cannot differ from what is computed.

#include "cellref.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace korvane {

class Formula {
public:
    enum class Kind { Number, Term, Add, Sub, Mul, Div, Roundup };

    struct Node {
        Kind kind;
        double value;
        CellRef cell;  // Term: the cell read
        std::shared_ptr<const Node> left, right;
    };

    // The rules make and drop thousands of temporaries when they explain. So every operation is
    // noexcept (a node's allocation fails only when memory runs out, and that ends the program
    // anyway): a temporary then needs no clean-up path of its own. And the copies and the
    // destructor are out of line, not repeated at each temporary. That keeps the explaining
    // rules' code small, which the WebAssembly module pays for in bytes sent to the phone.
    Formula() : Formula(0.0) {}
    // Implicit: the rules' constants take part as they are written.
    Formula(double number) noexcept;
    static Formula term(CellRef cell, double value) noexcept;
    [[gnu::noinline]] Formula(const Formula &other) noexcept;
    [[gnu::noinline]] Formula(Formula &&other) noexcept;
    [[gnu::noinline]] Formula &operator=(const Formula &other) noexcept;
    [[gnu::noinline]] Formula &operator=(Formula &&other) noexcept;
    [[gnu::noinline]] ~Formula() noexcept;

    double value() const { return m_node->value; }
    const Node &node() const { return *m_node; }

    // The simplifications below drop a literal only where that gives the same bits for these
    // values (x + 0 unless x is -0, x * 1, x - 0, x / 1, 0 * finite), so the formula still
    // evaluates to the figure exactly while it reads like the rule and not like its padding.
    friend Formula operator+(const Formula &a, const Formula &b) noexcept;
    friend Formula operator-(const Formula &a, const Formula &b) noexcept;
    friend Formula operator*(const Formula &a, const Formula &b) noexcept;
    friend Formula operator/(const Formula &a, const Formula &b) noexcept;
    friend Formula roundup(const Formula &x, int decimals) noexcept;
    Formula &operator+=(const Formula &b) noexcept { return *this = *this + b; }
    Formula &operator*=(const Formula &b) noexcept { return *this = *this * b; }
    // Conditions in the rules read the value: they choose a branch, they are no term of it.
    friend bool operator==(const Formula &a, double b) { return a.value() == b; }

private:
    explicit Formula(std::shared_ptr<const Node> node) : m_node(std::move(node)) {}
    static Formula make(Kind kind, double value, const Formula &left, const Formula &right) noexcept;

    std::shared_ptr<const Node> m_node;
};

// The value type a sheet's cells read as: double for the worksheet and its plain cells, Formula
// for the explaining cells.
template <class Sheet>
using ValueOf = std::remove_cvref_t<decltype(std::declval<const Sheet &>()(Col::A, 1))>;

// The formula as text, each term written by termText (as [NAME], or as its value); numbers in
// their shortest round-trip form and parentheses wherever the order of evaluation needs them, so
// that the text evaluates to the same bits as the formula.
std::string formulaText(const Formula &f, const std::function<std::string(const Formula::Node &term)> &termText);

}  // namespace korvane
