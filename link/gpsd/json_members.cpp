#include "link/gpsd/json_members.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zt {
namespace {

// The end of the value that starts at `at`: past a string's closing quote, a nested object's or
// list's closing bracket, or at the ',' or '}' after a number or word. npos when it never ends.
std::size_t valueEnd(std::string_view json, std::size_t at) {
    if (at >= json.size())
        return std::string_view::npos;
    if (json[at] == '"') {
        for (std::size_t i = at + 1; i < json.size(); ++i) {
            if (json[i] == '\\')
                ++i;
            else if (json[i] == '"')
                return i + 1;
        }
        return std::string_view::npos;
    }
    if (json[at] == '{' || json[at] == '[') {
        // The closing brackets still due, innermost last: one that closes what it did not open
        // ends nothing, and the text is not JSON.
        std::string due;
        bool inString = false;
        for (std::size_t i = at; i < json.size(); ++i) {
            const char c = json[i];
            if (inString) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                due.push_back(c == '{' ? '}' : ']');
            } else if (c == '}' || c == ']') {
                if (c != due.back())
                    return std::string_view::npos;
                due.pop_back();
                if (due.empty())
                    return i + 1;
            }
        }
        return std::string_view::npos;
    }
    const std::size_t end = json.find_first_of(",}]", at);
    return end;
}

std::size_t skipBlanks(std::string_view json, std::size_t at) {
    while (at < json.size() &&
           (json[at] == ' ' || json[at] == '\t' || json[at] == '\r' || json[at] == '\n'))
        ++at;
    return at;
}

// The value of member `name` as it stands, a string with its quotes.
std::optional<std::string_view> rawMember(std::string_view json, std::string_view name) {
    std::size_t at = skipBlanks(json, 0);
    if (at >= json.size() || json[at] != '{')
        return std::nullopt;
    ++at;
    for (;;) {
        at = skipBlanks(json, at);
        if (at >= json.size() || json[at] != '"')
            return std::nullopt;
        const std::size_t keyEnd = valueEnd(json, at);
        if (keyEnd == std::string_view::npos)
            return std::nullopt;
        // keyEnd is just past the closing quote, so two quotes come off the length: in {"lat":1}
        // at is 1 and keyEnd 6, which gives 3 characters from index 2.
        const std::string_view key = json.substr(at + 1, keyEnd - at - 2);
        at = skipBlanks(json, keyEnd);
        if (at >= json.size() || json[at] != ':')
            return std::nullopt;
        at = skipBlanks(json, at + 1);
        const std::size_t end = valueEnd(json, at);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::size_t next = skipBlanks(json, end);
        if (next >= json.size() || (json[next] != ',' && json[next] != '}'))
            return std::nullopt; // not JSON from here on: nothing in it is trusted
        // The first member of that name wins, and the text behind its delimiter is not checked.
        if (key == name) {
            std::string_view value = json.substr(at, end - at);
            // Only a bare number or word can end in blanks here; a string ends in its quote, so
            // blanks inside it stay.
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
                value.remove_suffix(1);
            return value;
        }
        if (json[next] == '}')
            return std::nullopt;
        at = next + 1;
    }
}

} // namespace

std::optional<std::string_view> jsonMember(std::string_view json, std::string_view name) {
    auto value = rawMember(json, name);
    // An empty string comes back as an empty view, which is not the same as no member.
    if (value && value->size() >= 2 && value->front() == '"')
        value = value->substr(1, value->size() - 2);
    return value;
}

std::optional<double> jsonNumber(std::string_view json, std::string_view name) {
    const auto text = rawMember(json, name);
    // A number written in quotes is not taken as one.
    if (!text || text->empty() || text->front() == '"')
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be used up, so 12x and true give nothing. from_chars accepts "nan" and
    // "inf", hence the last test; callers can then check ranges without thinking of NaN.
    if (error != std::errc{} || end != text->data() + text->size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> jsonNumberWithin(std::string_view json, std::string_view name, double low,
                                       double high) {
    const auto value = jsonNumber(json, name);
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return value;
}

std::vector<std::string_view> jsonObjectList(std::string_view json, std::string_view name) {
    std::vector<std::string_view> objects;
    const auto list = jsonMember(json, name);
    if (!list || list->empty() || list->front() != '[')
        return objects;
    // Starts past the '['. The first element that is not a whole object ends the walk, and the
    // objects found before it are still returned.
    std::size_t at = 1;
    for (;;) {
        at = skipBlanks(*list, at);
        if (at >= list->size() || (*list)[at] != '{')
            return objects;
        const std::size_t end = valueEnd(*list, at);
        if (end == std::string_view::npos)
            return objects;
        objects.push_back(list->substr(at, end - at));
        at = skipBlanks(*list, end);
        if (at >= list->size() || (*list)[at] != ',')
            return objects;
        ++at;
    }
}

} // namespace zt
