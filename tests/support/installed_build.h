#pragma once

#include "tests/support/temp_folder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace zt::test {

// The build installed with `cmake --install` into `prefix` inside `folder`, as a user or the
// package installs it. Answers whether the installation succeeded.
inline bool installBuild(const TempFolder& folder, const std::string& prefix = "inst") {
    const std::string command = "cmake --install '" ZT_BIN_DIR "/..' --prefix '" +
                                folder.file(prefix) + "' >'" + folder.file("install.txt") +
                                "' 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

} // namespace zt::test
