/*
 * Turns a path filter into a sorted list of file names and looks names up in it. The filter is
 * split at its last '/', the folder is read entry by entry, and the names that pass are kept in
 * two parallel vectors, as shown and as on disk. One index means the same file in both, so they
 * must be replaced and cleared together.
 */
#include "dialogs/file_list.h"

#include "platform/toolkit/text/cp437.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <system_error>

namespace zt {
namespace {

namespace fs = std::filesystem;

bool sameLetter(char a, char b) {
    // The casts matter for bytes above 127: std::tolower is undefined for a negative char.
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameLetter);
}

} // namespace

bool wildcardMatches(std::string_view wildcard, std::string_view name) {
    // Greedy matching with a return to the last '*': linear in practice, never exponential.
    std::size_t w = 0, n = 0;
    // Where the last '*' stands, and where in the name its run ends so far. With *.LOG and
    // a.b.log, the first dot matches but L fails on b, so the run grows to "a." and then "a.b",
    // after which .log fits.
    std::size_t starW = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (w < wildcard.size() && wildcard[w] == '*') {
            starW = w++;
            starN = n;
        } else if (w < wildcard.size() &&
                   (wildcard[w] == '?' || sameLetter(wildcard[w], name[n]))) {
            ++w;
            ++n;
        } else if (starW != std::string_view::npos) {
            w = starW + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; stars left over match an empty run, anything else left means no match.
    while (w < wildcard.size() && wildcard[w] == '*')
        ++w;
    return w == wildcard.size();
}

// The answer is a view into the pattern and must not outlive it.
std::string_view patternDirectory(std::string_view pattern) {
    const std::size_t slash = pattern.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : pattern.substr(0, slash + 1);
}

std::string_view patternWildcard(std::string_view pattern) {
    return pattern.substr(patternDirectory(pattern).size());
}

int FileList::build(std::string_view pattern, const AlsoListed& alsoListed) {
    const std::string_view directory = patternDirectory(pattern);
    const std::string_view wildcard = patternWildcard(pattern);
    try {
        // Built in locals and moved into the members last, so running out of memory halfway leaves
        // the old list whole.
        std::vector<std::string> names;
        std::error_code ec;
        fs::directory_iterator it(directory.empty() ? fs::path(".") : fs::path(directory), ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (name.empty() || name[0] == '.')
                continue;
            // Kept apart from ec, so that an entry whose type cannot be read is skipped without
            // ending the loop.
            std::error_code typeError;
            if (!it->is_regular_file(typeError))
                continue;
            if (!wildcardMatches(wildcard, name) &&
                !(alsoListed && alsoListed(wildcard, it->path().string())))
                continue;
            names.push_back(std::move(name));
        }
        // Sorted before the conversion, which keeps the order by disk name and the two vectors in
        // step.
        std::sort(names.begin(), names.end());
        std::vector<std::string> shown;
        shown.reserve(names.size());
        for (const std::string& name : names)
            shown.push_back(utf8ToCp437(name));
        names_ = std::move(shown);
        diskNames_ = std::move(names);
    } catch (const std::bad_alloc&) {
        return FILE_LIST_NO_MEMORY;
    }
    return names_.empty() ? FILE_LIST_NO_MATCH : FILE_LIST_BUILT;
}

std::string FileList::diskName(std::string_view shown) const {
    // An exact match, unlike indexOf, so that A.LOG and a.log stay two files.
    const auto entry = std::find(names_.begin(), names_.end(), shown);
    if (entry != names_.end())
        return diskNames_[static_cast<std::size_t>(entry - names_.begin())];
    return cp437ToUtf8(shown);
}

int FileList::indexOf(std::string_view name) const {
    if (name.empty())
        return -1;
    for (int i = 0; i < count(); ++i)
        if (sameName(names_[static_cast<std::size_t>(i)], name))
            return i;
    return -1;
}

} // namespace zt
