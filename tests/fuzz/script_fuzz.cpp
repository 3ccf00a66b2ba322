// Scripts: any text is read or refused with a message naming the file and line.

#include "platform/toolkit/input/script.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = zt::parseScript(zt::fuzz::textOf(data, size), "run.scr", error);
    zt::fuzz::expect(script.has_value() == error.empty(), "a script both read and refused");
    zt::fuzz::expect(script || error.rfind("script run.scr line ", 0) == 0 ||
                         error.find("run.scr") != std::string::npos,
                     "a refusal that names no file: " + error);
    return 0;
}
