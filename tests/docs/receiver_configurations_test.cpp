// The ZT.INI files the README and zt(1) give a receiver's owner, one per kind of receiver, as
// the real program reads them: each loads, and Save in the Plot Options dialog writes every
// documented line back, so the program took each as written.

#include "tests/support/manual_page.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace zt {
namespace {

using Configuration = std::vector<std::string>; // its lines

// The indented blocks of `text` (a README's code, a manual page's examples) that are
// configurations: their first line a CommPort line, every line Key=value.
std::vector<Configuration> configurationsIn(const std::string& text) {
    static const std::regex KEY_LINE("[A-Za-z]+=\\S.*");
    std::vector<Configuration> found;
    Configuration block;
    auto endBlock = [&] {
        const bool allKeys = std::all_of(block.begin(), block.end(), [](const std::string& line) {
            return std::regex_match(line, KEY_LINE);
        });
        if (!block.empty() && block.front().rfind("CommPort=", 0) == 0 && allKeys)
            found.push_back(block);
        block.clear();
    };
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start > 0 && start != std::string::npos)
            block.push_back(line.substr(start));
        else
            endBlock();
    }
    endBlock();
    return found;
}

std::string readmeText() {
    std::ifstream readme(ZT_SOURCE_DIR "/README.md");
    return std::string(std::istreambuf_iterator<char>(readme), {});
}

// A line as the program keeps it: without its comment and the blanks before that.
std::string withoutComment(std::string line) {
    line = line.substr(0, line.find('!'));
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// The receiver a configuration names: its Receiver line's value, NATIVE without one.
std::string receiverOf(const Configuration& configuration) {
    for (const std::string& line : configuration)
        if (line.rfind("Receiver=", 0) == 0)
            return withoutComment(line.substr(9));
    return "NATIVE";
}

void expectEachLoadsAndSavesAsWritten(const std::vector<Configuration>& configurations,
                                      const std::string& where) {
    for (const Configuration& configuration : configurations) {
        std::string text;
        for (const std::string& line : configuration)
            text += line + "\n";
        test::ZtProcess zt;
        zt.folder().write("ZT.INI", text);
        ASSERT_EQ(zt.run("menu Options/Plot...\nkey alt+s\nkey Esc\nmenu File/Quit\n"), 0)
            << where << ":\n"
            << text << zt.output();
        const std::string saved = "\n" + zt.folder().read("ZT.INI");
        // A port written without its serial fields comes back with the built-in ones.
        for (const std::string& line : configuration) {
            const std::string kept = "\n" + withoutComment(line);
            EXPECT_TRUE(saved.find(kept + "\n") != std::string::npos ||
                        saved.find(kept + ",") != std::string::npos)
                << where << ": " << line << " not saved as written in\n"
                << saved;
        }
    }
}

void expectEveryKindOfReceiver(const std::vector<Configuration>& configurations,
                               const std::string& where) {
    std::vector<std::string> receivers;
    for (const Configuration& configuration : configurations)
        receivers.push_back(receiverOf(configuration));
    // The native receiver, an NMEA one, gpsd here and gpsd on another machine.
    for (const char* kind : {"NATIVE", "NMEA", "GPSD", "GPSD,[^:]+:[0-9]+"})
        EXPECT_TRUE(std::any_of(
            receivers.begin(), receivers.end(),
            [&](const std::string& r) { return std::regex_match(r, std::regex(kind)); }))
            << where << " has no configuration for the receiver " << kind;
}

TEST(ReceiverConfigurations, EachOneTheReadmeGivesLoadsAndSavesAsWritten) {
    const std::vector<Configuration> configurations = configurationsIn(readmeText());
    expectEveryKindOfReceiver(configurations, "README.md");
    expectEachLoadsAndSavesAsWritten(configurations, "README.md");
}

TEST(ReceiverConfigurations, EachOneZt1GivesLoadsAndSavesAsWritten) {
    const std::vector<Configuration> configurations =
        configurationsIn(test::renderManualPage("zt").text);
    expectEveryKindOfReceiver(configurations, "zt(1)");
    expectEachLoadsAndSavesAsWritten(configurations, "zt(1)");
}

} // namespace
} // namespace zt
