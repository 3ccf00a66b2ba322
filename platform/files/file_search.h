#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt {

// Size of a named file in bytes; negative when there is no such regular file.
std::int64_t fileSize(const std::string& name);

// Looks for a file named `name` in each folder of `folders` in turn, matching the name without
// regard to letter case (the program's file names come from a case-blind file system). In each
// folder the exact spelling wins over other spellings. Answers the path of the first file
// found, or nothing. A name that holds a '/' is looked up where it points, not searched.
std::optional<std::string> findFileIn(const std::string& name,
                                      const std::vector<std::string>& folders);

// The current directory (".") followed by the folders of the PATH environment variable.
std::vector<std::string> currentAndPathFolders();

// The program's own data folders: the folder of the running executable and
// ../share/zenotrak beside it, as the build tree and an installation lay them out.
std::vector<std::string> programDataFolders();

// A file in the current directory only (ZT.INI is never searched for).
std::optional<std::string> findInCurrentDirectory(const std::string& name);

// A file of the user's (zt.prf): the current directory, then along PATH.
std::optional<std::string> searchPath(const std::string& name);

// A file that ships with the program (fonts, icon files, ZT.PDT): the current directory, along
// PATH, then the program's data folders, so a user's copy overrides the shipped one.
std::optional<std::string> searchDataFile(const std::string& name);

} // namespace zt
