// Icon files: any text is read or refused, and every pixel of every icon read is a colour.

#include "platform/toolkit/widgets/icon_file.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto icons = zt::IconFile::parse(zt::fuzz::textOf(data, size), "ICONS.ICN", error);
    zt::fuzz::expect(icons.has_value() == error.empty(), "an icon file both read and refused");
    if (!icons)
        return 0;
    for (int n = 1; n <= icons->count(); ++n) {
        for (int y = 0; y < icons->height(); ++y) {
            for (int x = 0; x < icons->width(); ++x) {
                const int colour = icons->colour(n, x, y);
                zt::fuzz::expect(colour >= -1 && colour < 16, "a pixel of no colour");
            }
        }
    }
    return 0;
}
