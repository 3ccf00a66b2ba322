#pragma once

// The members of one of gpsd's JSON reports, as gpsd_json(5) describes them: flat objects of
// numbers, strings and booleans, SKY's satellites a list of such objects. Only what the client
// reads is read: a member's value by its name, and the objects of a list.

#include <optional>
#include <string_view>
#include <vector>

namespace zt {

// The value of member `name` of the object `json`, as written (a string without its quotes);
// empty when the object has no such member. Members inside nested objects and lists are not
// looked at.
std::optional<std::string_view> jsonMember(std::string_view json, std::string_view name);
std::optional<double> jsonNumber(std::string_view json, std::string_view name);
// The number of member `name` when it lies within [low, high], else empty: a number gpsd sends is
// checked against the range of what it is read into before it is converted (a double out of an
// integer's range converted to it is undefined).
std::optional<double> jsonNumberWithin(std::string_view json, std::string_view name, double low,
                                       double high);

// The objects of the list that member `name` holds, each as its text from '{' to '}'.
std::vector<std::string_view> jsonObjectList(std::string_view json, std::string_view name);

} // namespace zt
