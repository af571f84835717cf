/*
 * Writes and reads HTML form bodies, checks an address before an enquiry goes out, and judges the
 * reply to it. Encoding and decoding mirror each other byte by byte, so UTF-8 text passes through
 * without being read as characters. The functions only work on the texts they are given: they send
 * nothing and share no state.
 */
#include "enquiry.h"

#include "numtext.h"

#include <algorithm>

namespace korvane {

namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-'
           || c == '.' || c == '_';
}

void appendEncoded(std::string &out, std::string_view s)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Taken as unsigned so that the shift below gives 0 to 15: the byte 0xC3 becomes "%C3", where
    // a negative char would index outside kHex.
    for (unsigned char c : s) {
        if (isUnreserved(c)) {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool decodePart(std::string_view s, std::string &out)
{
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            // Two digits must follow the percent sign: "%41" has size 3 and passes at position 0,
            // while "%4" has size 2 and is refused.
            if (i + 2 >= s.size())
                return false;
            const int hi = hexValue(s[i + 1]);
            const int lo = hexValue(s[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += char(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return true;
}

}  // namespace

std::string formUrlEncode(const std::vector<std::pair<std::string, std::string>> &fields)
{
    std::string out;
    for (const auto &[name, value] : fields) {
        // Each field leaves at least its "=" behind, so out is empty only before the first one,
        // even if that field's name and value are empty.
        if (!out.empty())
            out += '&';
        appendEncoded(out, name);
        out += '=';
        appendEncoded(out, value);
    }
    return out;
}

bool formUrlDecode(std::string_view body, std::vector<std::pair<std::string, std::string>> &fields)
{
    fields.clear();
    // Without this an empty body would come back as one field with an empty name, since the loop
    // below reads at least one pair.
    if (body.empty())
        return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t amp = body.find('&', start);
        const std::string_view pair = body.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        const std::size_t eq = pair.find('=');
        std::string name, value;
        // With no "=" in the pair eq is npos, so the whole pair becomes the name and the value
        // stays empty.
        if (!decodePart(pair.substr(0, eq), name))
            return false;
        if (eq != std::string_view::npos && !decodePart(pair.substr(eq + 1), value))
            return false;
        fields.emplace_back(std::move(name), std::move(value));
        if (amp == std::string_view::npos)
            return true;
        start = amp + 1;
    }
}

std::string enquiryFormBody(std::string_view email, std::string_view message)
{
    return formUrlEncode({{"email", std::string(email)}, {"message", std::string(message)}});
}

bool isPlausibleEmail(std::string_view address)
{
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos)
        return false;
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return false;
    const std::string_view domain = address.substr(at + 1);
    const std::size_t dot = domain.find('.');
    // An empty domain has no dot, so the first test ends the check before back() could read from
    // an empty view.
    return dot != std::string_view::npos && dot > 0 && domain.back() != '.';
}

bool isEnquirySuccess(std::string_view replyBody)
{
    if (replyBody == "1")
        return true;
    // An empty or blank body reads as 0 here, which is not a success either.
    return textToNumber(replyBody) == 1.0;
}

}  // namespace korvane
