// ZT.PDT: any text is read or refused with a message, and a file that reads keeps its printers
// when another default is written into it.

#include "platform/printkit/printer_definitions.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zt;
    const std::string text(fuzz::textOf(data, size));
    const ParsedDefinitions parsed = parsePrinterDefinitions(text, "ZT.PDT");
    if (!parsed.error.empty()) {
        fuzz::expect(parsed.definitions.printers.empty(), "a refused file gives no printers");
        return 0;
    }
    const int count = static_cast<int>(parsed.definitions.printers.size());
    for (int number = 1; number <= count; ++number) {
        const ParsedDefinitions again =
            parsePrinterDefinitions(withDefaultPrinter(text, number), "ZT.PDT");
        fuzz::expect(again.error.empty(), "a new default line breaks the file: " + again.error);
        fuzz::expect(again.definitions.defaultPrinter == number, "the default is not the new one");
        fuzz::expect(again.definitions.printers.size() == parsed.definitions.printers.size(),
                     "a new default changes the printers");
    }
    return 0;
}
