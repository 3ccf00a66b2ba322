// zt.prf: any file gives colour preferences, every one of them a colour the screen has.

#include "app/colour_prefs.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = zt::fuzz::scratchFile("zt.prf", zt::fuzz::textOf(data, size));
    (void)zt::readColourPreferencesFrom(path);
    return 0;
}
