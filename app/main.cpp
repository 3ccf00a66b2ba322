// Entry point of the monitor. Until the application shell takes over, it brings up the
// toolkit and its fonts, clears the screen to the main background and ends on any key.

#include "platform/toolkit/file_search.h"
#include "platform/toolkit/toolkit.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Reads a font file whole and installs it; any failure ends the program with `message`.
void loadFont(zt::Toolkit& toolkit, const std::string& name, const std::string& message) {
    const auto path = zt::searchDataFile(name);
    if (!path)
        toolkit.fatalExit(message + "\n" + name + " was not found.");
    std::ifstream in(*path, std::ios::binary);
    const std::vector<std::uint8_t> block((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    if (!in.good() && !in.eof())
        toolkit.fatalExit(message + "\n" + *path + " cannot be read.");
    if (toolkit.installFont(block, error) < 0)
        toolkit.fatalExit(message + "\n" + *path + ": " + error + ".");
}

} // namespace

int main(int argc, char** argv) {
    zt::Toolkit toolkit(zt::Toolkit::takeOptions(argc, argv));
    toolkit.start();
    loadFont(toolkit, "zt.fnt", "Error loading ZT.FNT font file.");
    loadFont(toolkit, "zt2.fnt", "Error loading ZT2.FNT font file.");
    toolkit.setTitle("Garmin 45 Zenotrak");

    zt::Painter& painter = toolkit.painter();
    painter.setBackColour(toolkit.styles().style(zt::STYLE_DESKTOP).background);
    painter.eraseRect(toolkit.screen().bounds());
    painter.selectFont(1);
    painter.setPenColour(15);
    const std::string prompt = "Zenotrak: press any key to end";
    painter.drawText((toolkit.screenWidth() - painter.textWidth(prompt)) / 2,
                     toolkit.screenHeight() / 2, prompt);

    for (;;) {
        const zt::Event e = toolkit.waitEvent();
        if (e.isKey() || e.eventClass == zt::EVENT_QUIT)
            toolkit.finalExit(0, " ");
    }
}
