// The receiver link stands below the screen: it hands its records on to whoever subscribes and
// knows nothing of the windows that show them. Includes alone do not show that (a forward
// declaration names a type without including it), so the link's files are read for the names
// of the types the screen defines.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zt {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> sourceFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(entry.path());
    }
    return files;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The classes and structs a folder's headers define (forward declarations left out).
std::set<std::string> definedTypes(const fs::path& folder) {
    static const std::regex DEFINITION(R"re(^\s*(?:class|struct)\s+([A-Za-z_]\w*)\b[^;]*$)re");
    std::set<std::string> types;
    for (const fs::path& file : sourceFiles(folder)) {
        if (file.extension() != ".h")
            continue;
        std::istringstream lines(contents(file));
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_search(line, match, DEFINITION))
                types.insert(match[1]);
        }
    }
    return types;
}

// The identifiers of a text, in order.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> found;
    std::string word;
    for (const char c : text + ' ') {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
        } else if (!word.empty()) {
            found.push_back(word);
            word.clear();
        }
    }
    return found;
}

TEST(LinkNames, TheLinkNamesNoTypeOfTheScreen) {
    const fs::path top = ZT_SOURCE_DIR;
    const std::set<std::string> screenTypes = definedTypes(top / "screen");
    ASSERT_TRUE(screenTypes.count("WindowRecord")) << "the screen's types are found";
    for (const fs::path& file : sourceFiles(top / "link")) {
        for (const std::string& word : words(contents(file)))
            if (screenTypes.count(word))
                ADD_FAILURE() << fs::relative(file, top).generic_string() << " names " << word
                              << " of screen/";
    }
}

} // namespace
} // namespace zt
