#include "app/program_version.h"

// The version is a build setting (CMakeLists.txt), taken from the project's version.
#ifndef ZT_PROGRAM_VERSION
#error "the program's version is a build setting: build with CMake"
#endif

namespace zt {

const char* programVersion() {
    return ZT_PROGRAM_VERSION;
}

std::string versionLine(const std::string& program) {
    return program + " " + programVersion() + "\n";
}

} // namespace zt
