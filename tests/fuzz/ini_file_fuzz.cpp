// ZT.INI: a file is read whole or refused with one message, and the settings of a file that
// reads are saved as a file that reads back, and once saved read back to the same settings.

#include "app/ini_file.h"
#include "tests/fuzz/fuzz_files.h"

#include <filesystem>

namespace {

// A reader of its own settings on a folder of its own. The program's end never comes: every
// read here is a revert, which answers the message instead.
struct Settings {
    explicit Settings(const std::string& folder)
        : ini(
              config, plot, [](const std::string& m) { zt::fuzz::broken("a revert ended: " + m); },
              folder) {}
    zt::ConfigSettings config;
    zt::PlotSettingsOwner plot;
    zt::IniFile ini;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using zt::fuzz::expect;
    const std::string folder = zt::fuzz::scratchFolder() + "/ini";
    fs::remove_all(folder);
    fs::create_directories(folder);
    zt::fuzz::scratchFile("ini/ZT.INI", zt::fuzz::textOf(data, size));

    Settings read(folder);
    if (auto refused = read.ini.revertIniFile()) {
        expect(!refused->empty(), "a refusal without a message");
        return 0;
    }
    // The first Save rounds every value to what the file holds (six digits, hundredths of a
    // second; a longitude that rounds to 0 keeps its W); from then on the text is what reads back.
    expect(read.ini.writeIniFile(), "the settings read cannot be saved");
    Settings again(folder);
    auto refused = again.ini.revertIniFile();
    expect(!refused,
           "a saved file is refused: " + refused.value_or("") + "\nsaved:\n" + read.ini.iniText());
    const std::string saved = again.ini.iniText();
    expect(again.ini.writeIniFile(), "the settings read back cannot be saved");
    Settings third(folder);
    refused = third.ini.revertIniFile();
    expect(!refused, "a saved file is refused: " + refused.value_or("") + "\nsaved:\n" + saved);
    expect(third.ini.iniText() == saved,
           "a saved file reads back otherwise:\n" + saved + "---\n" + third.ini.iniText());
    return 0;
}
