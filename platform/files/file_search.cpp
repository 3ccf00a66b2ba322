#include "platform/files/file_search.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include <dirent.h>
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

// A folder's entry names as last read, with the folder's modification time then.
struct Listing {
    timespec modified{};
    std::vector<std::string> names;
};

// A folder modified this recently may change again within one tick of the file system's clock,
// which would leave its modification time as it was: its listing is not kept.
constexpr std::time_t SETTLED_SECONDS = 2;

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::vector<std::string> readNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// The entry names of `folder` (none when it cannot be read). The folders along PATH hold
// thousands of entries and each start-up looks for several files along them: a folder's listing
// is read once and used again while the folder's modification time, which every entry added,
// removed or renamed moves on, stays as it was.
const std::vector<std::string>& folderNames(const std::string& folder) {
    static std::map<std::string, Listing> listings;
    static const std::vector<std::string> none;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return none;
    Listing& listing = listings[folder];
    if (sameTime(listing.modified, st.st_mtim) && !listing.names.empty())
        return listing.names;
    listing.names = readNames(folder);
    const bool settled = std::time(nullptr) - st.st_mtim.tv_sec >= SETTLED_SECONDS;
    listing.modified = settled ? st.st_mtim : timespec{};
    return listing.names;
}

// The entry of `folder` whose name equals `name` but for letter case. Of several such entries
// the first in byte order wins, so the answer does not depend on the directory's order.
std::optional<std::string> caseBlindMatch(const std::string& folder, const std::string& name) {
    if (isRegularFile(joined(folder, name)))
        return joined(folder, name).string();
    const std::string* best = nullptr;
    for (const std::string& entry : folderNames(folder))
        if (strcasecmp(entry.c_str(), name.c_str()) == 0 && (!best || entry < *best) &&
            isRegularFile(joined(folder, entry)))
            best = &entry;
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
