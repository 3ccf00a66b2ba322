#include "platform/files/file_search.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <strings.h>
#include <sys/stat.h>

namespace zt {

namespace fs = std::filesystem;

std::int64_t fileSize(const std::string& name) {
    struct stat st {};
    if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

namespace {

bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A path for `name` in `folder`, leaving the current directory's files unprefixed.
fs::path joined(const std::string& folder, const std::string& name) {
    return folder == "." ? fs::path(name) : fs::path(folder) / name;
}

// The entry of `folder` whose name equals `name` but for letter case. Of several such entries
// the first in byte order wins, so the answer does not depend on the directory's order.
std::optional<std::string> caseBlindMatch(const std::string& folder, const std::string& name) {
    if (isRegularFile(joined(folder, name)))
        return joined(folder, name).string();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    std::optional<std::string> best;
    for (const auto& entry : it) {
        std::string entryName = entry.path().filename().string();
        if (strcasecmp(entryName.c_str(), name.c_str()) != 0)
            continue;
        if (!isRegularFile(joined(folder, entryName)))
            continue;
        if (!best || entryName < *best)
            best = entryName;
    }
    if (!best)
        return std::nullopt;
    return joined(folder, *best).string();
}

} // namespace

std::optional<std::string> findFileIn(const std::string& name,
                                      const std::vector<std::string>& folders) {
    if (name.empty())
        return std::nullopt;
    auto slash = name.rfind('/');
    if (slash != std::string::npos) {
        std::string folder = slash == 0 ? "/" : name.substr(0, slash);
        return caseBlindMatch(folder, name.substr(slash + 1));
    }
    for (const auto& folder : folders) {
        if (auto found = caseBlindMatch(folder, name))
            return found;
    }
    return std::nullopt;
}

std::vector<std::string> currentAndPathFolders() {
    std::vector<std::string> folders{"."};
    const char* path = std::getenv("PATH");
    if (!path)
        return folders;
    std::string list = path;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        // An empty PATH entry means the current directory, which comes first anyway.
        if (end > start)
            folders.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

std::vector<std::string> programDataFolders() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    fs::path dir = exe.parent_path();
    return {dir.string(), (dir / ".." / "share" / "zenotrak").lexically_normal().string()};
}

std::optional<std::string> findInCurrentDirectory(const std::string& name) {
    return findFileIn(name, {"."});
}

std::optional<std::string> searchPath(const std::string& name) {
    return findFileIn(name, currentAndPathFolders());
}

std::optional<std::string> searchDataFile(const std::string& name) {
    std::vector<std::string> folders = currentAndPathFolders();
    for (auto& folder : programDataFolders())
        folders.push_back(std::move(folder));
    return findFileIn(name, folders);
}

} // namespace zt
