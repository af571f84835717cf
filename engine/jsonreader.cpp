/*
 * Turns JSON bytes into a flat vector of values in two layers: the Lexer yields one token per
 * scan(), and the Parser pulls tokens as its place in the grammar calls for them. The lexer holds
 * a token's decoded text or number until a later one overwrites it, so the parser takes it before
 * it scans on. Open lists and objects stand on the m_open stack in place of recursion, and add()
 * links each new value to its parent or previous sibling by index. Any failure leaves run() with a
 * fresh JsonRead, so half-built values never get out.
 */
#include "jsonreader.h"

#include "numberformat.h"

#include <cmath>
#include <optional>
#include <set>
#include <utility>

namespace korvane {

namespace {

// get() yields bytes as 0 to 255, so -1 stands apart from each of them, a NUL byte included.
constexpr int kEnd = -1;

bool isDigit(int c) { return c >= '0' && c <= '9'; }

enum class Token { BeginList, EndList, BeginObject, EndObject, Colon, Comma, True, False, Null, Text, Number, End, Error };

// Splits the bytes into tokens. It counts every byte it reads, the end included, and steps back
// over the one byte that ends a number: where it stands after a token (or at a bad byte) is the
// place a syntax error names.
class Lexer {
public:
    explicit Lexer(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t read() const { return m_read; }
    // Not const, so the parser can move the text out; scanText() clears the string before it fills
    // it again.
    std::string &text() { return m_text; }
    double number() const { return m_number; }

    Token scan()
    {
        // m_read is 0 only before the first token, so the mark is looked for once.
        if (m_read == 0 && !skipByteOrderMark())
            return Token::Error;
        do
            get();
        while (m_current == ' ' || m_current == '\t' || m_current == '\n' || m_current == '\r');
        switch (m_current) {
        case '[': return Token::BeginList;
        case ']': return Token::EndList;
        case '{': return Token::BeginObject;
        case '}': return Token::EndObject;
        case ':': return Token::Colon;
        case ',': return Token::Comma;
        case 't': return literal("true", Token::True);
        case 'f': return literal("false", Token::False);
        case 'n': return literal("null", Token::Null);
        case '"': return scanText();
        case 0:
        case kEnd: return Token::End;
        default: return isDigit(m_current) || m_current == '-' ? scanNumber() : Token::Error;
        }
    }

private:
    int get()
    {
        // The end is counted like a byte: in a 2-byte document the read that meets it leaves
        // m_read at 3. The unsigned cast keeps bytes from 0x80 up from turning negative where char
        // is signed, which could make one look like kEnd.
        ++m_read;
        m_current = m_read <= m_bytes.size() ? (unsigned char)m_bytes[m_read - 1] : kEnd;
        return m_current;
    }
    // Only the count steps back. m_current still holds the byte, so it must be read again with
    // get() before it is used.
    void unget() { --m_read; }

    bool skipByteOrderMark()
    {
        // Once 0xEF is read the other two bytes must follow, since no token can start with 0xEF.
        // Any other first byte is put back for scan().
        if (get() == 0xEF)
            return get() == 0xBB && get() == 0xBF;
        unget();
        return true;
    }

    Token literal(std::string_view word, Token token)
    {
        // Starts at 1 because scan() has read the first letter. What follows the word is not
        // looked at: "truex" gives True, and the x fails as the next token.
        for (std::size_t i = 1; i < word.size(); ++i)
            if (get() != (unsigned char)word[i])
                return Token::Error;
        return token;
    }

    // Four hex digits, or -1 at the first byte that is none.
    int hex4()
    {
        int v = 0;
        for (int k = 0; k < 4; ++k) {
            const int c = get();
            const int d = isDigit(c) ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0)
                return -1;
            v = v * 16 + d;
        }
        return v;
    }

    // Takes a code point that is already checked. U+00E9 lies below 0x800 and becomes two bytes:
    // 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    void appendUtf8(int cp)
    {
        if (cp < 0x80) {
            m_text += char(cp);
        } else if (cp < 0x800) {
            m_text += char(0xC0 | (cp >> 6));
            m_text += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            m_text += char(0xE0 | (cp >> 12));
            m_text += char(0x80 | ((cp >> 6) & 0x3F));
            m_text += char(0x80 | (cp & 0x3F));
        } else {
            m_text += char(0xF0 | (cp >> 18));
            m_text += char(0x80 | ((cp >> 12) & 0x3F));
            m_text += char(0x80 | ((cp >> 6) & 0x3F));
            m_text += char(0x80 | (cp & 0x3F));
        }
    }

    // A code point written as \uXXXX, a surrogate pair as two of them.
    bool escapedCodePoint()
    {
        int cp = hex4();
        if (cp < 0)
            return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (get() != '\\' || get() != 'u')
                return false;
            // A failed hex4() gives -1, which the range check below refuses along with values that
            // are no low surrogate.
            const int low = hex4();
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            // Each half carries ten bits. D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            // A low surrogate with no high one before it has no UTF-8 form.
            return false;
        }
        appendUtf8(cp);
        return true;
    }

    // The bytes after the lead byte c of a well-formed UTF-8 sequence, each in its range.
    bool restOfSequence(int c)
    {
        struct Range {
            int low, high;
        };
        const Range any{0x80, 0xBF};
        // Only the second byte can have a narrower range. It shuts out overlong forms after E0 and
        // F0, surrogates after ED, and code points over U+10FFFF after F4.
        Range second = any;
        int count = 0;
        if (c >= 0xC2 && c <= 0xDF)
            count = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            count = 2, second = c == 0xE0 ? Range{0xA0, 0xBF} : c == 0xED ? Range{0x80, 0x9F} : any;
        else if (c >= 0xF0 && c <= 0xF4)
            count = 3, second = c == 0xF0 ? Range{0x90, 0xBF} : c == 0xF4 ? Range{0x80, 0x8F} : any;
        else
            return false;
        m_text += char(c);
        for (int k = 0; k < count; ++k) {
            const Range r = k == 0 ? second : any;
            // get() runs first and sets m_current, which the right side then tests. The end is -1,
            // below each low bound, so a cut sequence fails here too.
            if (get() < r.low || m_current > r.high)
                return false;
            m_text += char(m_current);
        }
        return true;
    }

    Token scanText()
    {
        m_text.clear();
        for (;;) {
            const int c = get();
            if (c == '"')
                return Token::Text;
            if (c == '\\') {
                switch (get()) {
                case '"': m_text += '"'; break;
                case '\\': m_text += '\\'; break;
                case '/': m_text += '/'; break;
                case 'b': m_text += '\b'; break;
                case 'f': m_text += '\f'; break;
                case 'n': m_text += '\n'; break;
                case 'r': m_text += '\r'; break;
                case 't': m_text += '\t'; break;
                case 'u':
                    if (!escapedCodePoint())
                        return Token::Error;
                    break;
                default: return Token::Error;
                }
            } else if (c >= 0x20 && c < 0x80) {
                m_text += char(c);
            } else if (c < 0x20 || !restOfSequence(c)) {  // the end, a control character, bad UTF-8
                return Token::Error;
            }
        }
    }

    Token scanNumber()
    {
        // scan() has read the first byte already, so the number begins one before the count.
        const std::size_t start = m_read - 1;
        // Stays true without a point or an exponent, so -0 loses its sign at the end while -0.0
        // keeps it.
        bool whole = true;
        int c = m_current;
        if (c == '-')
            c = get();
        // A leading 0 stands alone: "01" ends after the 0, and the 1 comes as a second number,
        // which the parser refuses as no comma lies between.
        if (c == '0') {
            c = get();
        } else if (isDigit(c)) {
            do
                c = get();
            while (isDigit(c));
        } else {
            return Token::Error;
        }
        if (c == '.') {
            whole = false;
            if (!isDigit(get()))
                return Token::Error;
            do
                c = get();
            while (isDigit(c));
        }
        if (c == 'e' || c == 'E') {
            whole = false;
            c = get();
            if (c == '+' || c == '-')
                c = get();
            if (!isDigit(c))
                return Token::Error;
            do
                c = get();
            while (isDigit(c));
        }
        // The loops read one byte past the number. Putting it back leaves a comma or bracket for
        // the next scan() and makes m_read the number's end for readDecimal().
        unget();
        readDecimal(m_bytes.data() + start, m_bytes.data() + m_read, m_number);
        if (whole)
            m_number += 0.0;  // a whole number has no sign of zero: -0 is 0
        return Token::Number;
    }

    std::string_view m_bytes;
    std::size_t m_read = 0;
    int m_current = kEnd;
    std::string m_text;
    double m_number = 0;
};

// Reads one document, so run() is called once per Parser: it uses up the lexer and moves m_result
// out.
class Parser {
public:
    explicit Parser(std::string_view bytes) : m_lexer(bytes) {}

    JsonRead run()
    {
        Token t = m_lexer.scan();
        for (;;) {
            switch (t) {
            case Token::BeginObject:
                // The object is added before it is opened, so add() links it to its parent and not
                // to itself.
                add(JsonValue::Kind::Object);
                m_open.emplace_back(m_result.values.size() - 1, false);
                t = m_lexer.scan();
                if (t == Token::EndObject) {
                    m_open.pop_back();
                    break;
                }
                // member() leaves t at the first token of the value, and continue takes it up as
                // any other value.
                if (auto failed = member(t))
                    return std::move(*failed);
                continue;
            case Token::BeginList:
                add(JsonValue::Kind::List);
                m_open.emplace_back(m_result.values.size() - 1, true);
                t = m_lexer.scan();
                if (t == Token::EndList) {
                    m_open.pop_back();
                    break;
                }
                // t is already the first item's token, so it goes round without another scan.
                continue;
            case Token::Number:
                if (!std::isfinite(m_lexer.number()))
                    return fail(JsonRead::Error::NumberNotFinite);
                m_result.values[add(JsonValue::Kind::Number)].number = m_lexer.number();
                break;
            case Token::Text: m_result.values[add(JsonValue::Kind::Text)].text = std::move(m_lexer.text()); break;
            case Token::True: add(JsonValue::Kind::True); break;
            case Token::False: add(JsonValue::Kind::False); break;
            case Token::Null: add(JsonValue::Kind::Null); break;
            default: return syntax();
            }
            // A value is whole: what may follow it.
            for (;;) {
                // The outermost value is complete, and anything but the end after it is an error.
                if (m_open.empty())
                    return m_lexer.scan() == Token::End ? std::move(m_result) : syntax();
                const bool list = m_open.back().list;
                t = m_lexer.scan();
                if (t == Token::Comma) {
                    // A value or key must follow a comma. In "[1,]" the closing bracket reaches
                    // the switch above and fails there, and in an object member() refuses it.
                    t = m_lexer.scan();
                    if (!list)
                        if (auto failed = member(t))
                            return std::move(*failed);
                    break;
                }
                if (t != (list ? Token::EndList : Token::EndObject))
                    return syntax();
                // The closed list or object is itself a whole value now, so the loop asks again
                // what may follow, one level up.
                m_open.pop_back();
            }
        }
    }

private:
    struct Open {
        Open(std::size_t v, bool isList) : value(v), list(isList) {}
        std::size_t value;
        bool list;
        // 0 can mean none because index 0 is the document's own value, which is nobody's child.
        std::size_t last = 0;  // the last child so far, 0 before the first
        bool keyed = false;    // an object: a key has been read
        std::string key;       // an object: the key of the member being read
        // The keys read so far in this object, kept to find a repeated one.
        std::set<std::string> keys;
    };

    // A new value, made the next child of the innermost open list or object.
    std::size_t add(JsonValue::Kind kind)
    {
        auto &values = m_result.values;
        const std::size_t i = values.size();
        values.push_back({});
        values[i].kind = kind;
        if (!m_open.empty()) {
            // Children need not lie side by side, hence the links. [[7],8] is stored as outer list
            // 0, inner list 1, 7 at 2 and 8 at 3, with values[0].first = 1, values[1].first = 2
            // and values[1].next = 3.
            Open &o = m_open.back();
            (o.last ? values[o.last].next : values[o.value].first) = i;
            o.last = i;
            if (!o.list)
                values[i].key = o.key;
        }
        // An index, since a later push_back may move the values and leave a reference dangling.
        return i;
    }

    // A member's start in the innermost object, at its key t: the key, its colon, and t moved on
    // to the value; or why that failed (the object holds the key already, or no key and colon).
    std::optional<JsonRead> member(Token &t)
    {
        if (t != Token::Text)
            return syntax();
        Open &o = m_open.back();
        // Set before the duplicate check, so that fail() names the repeated key itself.
        o.key = m_lexer.text();
        o.keyed = true;
        if (!o.keys.insert(o.key).second)
            return fail(JsonRead::Error::DuplicateKey);
        if (m_lexer.scan() != Token::Colon)
            return syntax();
        t = m_lexer.scan();
        return std::nullopt;
    }

    // The keys run from the outermost object inwards: {"a":{"b":1,"b":2}} reports a, b. Lists
    // never set keyed and add nothing to the path.
    JsonRead fail(JsonRead::Error error)
    {
        JsonRead r;
        r.error = error;
        for (const Open &o : m_open)
            if (o.keyed)
                r.keys.push_back(o.key);
        return r;
    }

    JsonRead syntax()
    {
        JsonRead r;
        r.error = JsonRead::Error::Syntax;
        // For {"a" 1} this is 6, the place of the 1 found where a colon was due.
        r.byte = m_lexer.read();
        return r;
    }

    Lexer m_lexer;
    std::vector<Open> m_open;
    JsonRead m_result;
};

}  // namespace

JsonRead readJson(std::string_view bytes) { return Parser(bytes).run(); }

}  // namespace korvane
