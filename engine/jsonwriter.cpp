#include "jsonwriter.h"

#include <nlohmann/json.hpp>

namespace korvane {

namespace {

// A scalar as the library dumps it inside a compact document.
template <class T>
std::string dumped(const T &v)
{
    return nlohmann::ordered_json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void JsonWriter::separate()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_empty.empty()) {
        if (!m_empty.back())
            m_out += ',';
        m_empty.back() = false;
    }
}

JsonWriter &JsonWriter::open(char bracket)
{
    separate();
    m_out += bracket;
    m_empty.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::close(char bracket)
{
    m_out += bracket;
    m_empty.pop_back();
    return *this;
}

JsonWriter &JsonWriter::beginObject() { return open('{'); }
JsonWriter &JsonWriter::endObject() { return close('}'); }
JsonWriter &JsonWriter::beginArray() { return open('['); }
JsonWriter &JsonWriter::endArray() { return close(']'); }

JsonWriter &JsonWriter::key(std::string_view name)
{
    separate();
    m_out += dumped(std::string(name));
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter &JsonWriter::text(std::string_view s)
{
    separate();
    m_out += dumped(std::string(s));
    return *this;
}

JsonWriter &JsonWriter::number(double v)
{
    separate();
    m_out += dumped(v);
    return *this;
}

JsonWriter &JsonWriter::integer(long long v)
{
    separate();
    m_out += dumped(v);
    return *this;
}

JsonWriter &JsonWriter::boolean(bool b)
{
    separate();
    m_out += b ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::null()
{
    separate();
    m_out += "null";
    return *this;
}

}  // namespace korvane
