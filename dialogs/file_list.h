#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// The answers of FileList::build.
constexpr int FILE_LIST_BUILT = 0;
constexpr int FILE_LIST_NO_MATCH = 1;
constexpr int FILE_LIST_NO_MEMORY = -1;

// Whether a file name matches a wildcard ('*' any run of characters, '?' any one), without
// regard to letter case.
bool wildcardMatches(std::string_view wildcard, std::string_view name);

// The folder part of a path filter, up to and including its last '/' (empty when it has
// none), and the rest: the wildcard.
std::string_view patternDirectory(std::string_view pattern);
std::string_view patternWildcard(std::string_view pattern);

// Whether a file the wildcard does not match belongs in the list all the same: given the wildcard
// and the file's path.
using AlsoListed = std::function<bool(std::string_view wildcard, const std::string& path)>;

// The names of the files a path filter ("folder/wildcard") matches, sorted in ascending
// character order: normal files only, no folders and no hidden files (a name starting with a
// dot). A filter without a folder looks in the current directory. The names are held as the
// screen shows them, in code page 437 (a UTF-8 name's characters where the code page has
// them), beside the names on disk.
class FileList {
  public:
    // Builds the list afresh: FILE_LIST_BUILT, FILE_LIST_NO_MATCH (no file matches, or the
    // folder cannot be read: the list is empty) or FILE_LIST_NO_MEMORY (the list is left as it
    // was).
    // Files that `alsoListed` names are listed beside those the wildcard matches.
    int build(std::string_view pattern, const AlsoListed& alsoListed = {});
    void clear() {
        names_.clear();
        diskNames_.clear();
    }

    // The names as shown.
    const std::vector<std::string>& names() const { return names_; }
    int count() const { return static_cast<int>(names_.size()); }
    // The index of the entry shown as `name` without regard to letter case; -1 when the name
    // is empty or not in the list.
    int indexOf(std::string_view name) const;
    // The name on disk of a name as shown: that of the entry shown exactly so, else the shown
    // text in UTF-8 (a name the user typed).
    std::string diskName(std::string_view shown) const;

  private:
    std::vector<std::string> names_;
    std::vector<std::string> diskNames_;
};

} // namespace zt
