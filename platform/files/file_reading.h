#pragma once

#include <optional>
#include <string>

namespace zt {

// The whole of a file as its bytes, or nothing when it cannot be opened or read to its end.
std::optional<std::string> readWholeFile(const std::string& path);

} // namespace zt
