#pragma once

#include <string>

namespace zt {

// The version of the program and its tools: the build's project version, so that zt, zt-sim,
// zt-log and the package all carry one number.
const char* programVersion();

// The line --version prints, "zt 0.10" for the program named zt.
std::string versionLine(const std::string& program);

} // namespace zt
