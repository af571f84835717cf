/*
 * Works out the value of a formula text in one pass by recursive descent, with no tree in between.
 * run() calls sum(), which takes its operands from product(), which takes its own from factor();
 * factor() goes back to sum() for parentheses and arguments. Precedence follows from that depth of
 * calls. They share the position m_at, which only moves forward, so an object is good for one
 * run(). Malformed text or an unlisted term throws std::runtime_error.
 */
#pragma once
// An evaluator of explanation formulas, written from their published form alone, so that a test
// reads a formula as any other program would.

#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace korvane::testing_support {

// Evaluates an explanation's expression as a reader of it would: numbers, [NAME] terms looked up
// in the explanation's own list, + - * / left to right with the usual precedence, parentheses,
// roundup(x, digits), round(x), min(a, b) and max(a, b).
class Evaluator {
public:
    Evaluator(const std::string &text, const std::map<std::string, double> &terms) : m_s(text), m_terms(terms) {}

    double run()
    {
        const double v = sum();
        skipBlanks();
        // Without this check "2 3" would pass as 2, since sum() stops at the first character it
        // cannot use.
        if (m_at != m_s.size())
            fail("text after the end");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string &why) const
    {
        throw std::runtime_error(why + " at " + std::to_string(m_at) + " of: " + m_s);
    }
    void skipBlanks()
    {
        while (m_at < m_s.size() && m_s[m_at] == ' ')
            ++m_at;
    }
    // Moves on only past a match, though blanks are skipped either way, so callers can try one
    // character after another.
    bool take(char c)
    {
        skipBlanks();
        if (m_at < m_s.size() && m_s[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    void expect(char c)
    {
        if (!take(c))
            fail(std::string("expected ") + c);
    }
    // The loop groups from the left: "8 - 3 - 2" becomes (8 - 3) - 2 = 3.
    double sum()
    {
        double v = product();
        for (;;) {
            if (take('+'))
                v = v + product();
            else if (take('-'))
                v = v - product();
            else
                return v;
        }
    }
    double product()
    {
        double v = factor();
        for (;;) {
            if (take('*'))
                v = v * factor();
            else if (take('/'))
                v = v / factor();
            else
                return v;
        }
    }
    double factor()
    {
        skipBlanks();
        // The sign binds to the next factor only, so "-2 * 3" is (-2) * 3.
        if (take('-'))
            return -factor();
        if (take('(')) {
            const double v = sum();
            expect(')');
            return v;
        }
        if (take('[')) {
            const auto end = m_s.find(']', m_at);
            if (end == std::string::npos)
                fail("unclosed term");
            const std::string name = m_s.substr(m_at, end - m_at);
            m_at = end + 1;
            const auto it = m_terms.find(name);
            if (it == m_terms.end())
                fail("term not in the list: " + name);
            return it->second;
        }
        for (const char *fn : {"roundup", "round", "min", "max"}) {
            const std::string f = fn;
            // The parenthesis is part of the comparison, so "round" does not match the start of
            // "roundup(" and no blank may stand before it.
            if (m_s.compare(m_at, f.size() + 1, f + "(") != 0)
                continue;
            m_at += f.size() + 1;
            const double a = sum();
            double b = 0;
            if (f != "round") {
                expect(',');
                b = sum();
            }
            expect(')');
            if (f == "roundup")
                return std::ceil(a);
            // Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where
            // std::round would give -3.
            if (f == "round")
                return std::floor(a + 0.5);
            return f == "min" ? std::fmin(a, b) : std::fmax(a, b);
        }
        const char *start = m_s.c_str() + m_at;
        char *end = nullptr;
        const double v = std::strtod(start, &end);
        if (end == start)
            fail("expected a number");
        m_at += std::size_t(end - start);
        return v;
    }

    std::string m_s;
    std::size_t m_at = 0;
    // Held by reference, so the caller's map must outlive the evaluator; the text is copied.
    const std::map<std::string, double> &m_terms;
};

}  // namespace korvane::testing_support
