/*
 * Reads a file's bytes in one go through its stream buffer.
 */
#include "platform/files/file_reading.h"

#include <fstream>
#include <sstream>

namespace zt {

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets a failure on `text` only, so it still answers an empty string.
    if (in.bad())
        return std::nullopt;
    return text.str();
}

} // namespace zt
