/*
 * Feeds typed names to applyPrintFileName and checks both the outcome it returns and the
 * destination table it leaves behind. Each row starts from fresh settings whose print file is
 * OLD.PDF, so rows cannot affect one another.
 */
#include "dialogs/print_file_name.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(PrintFileName, TheEnteredNameReplacesThePrintFileUnlessItNamesADestination) {
    // Exactly 24 characters, the longest name accepted: a trailing newline is not counted, while a
    // 25th character gives TOO_LONG and keeps the old name.
    const std::string name24 = "ABCDEFGHIJKLMNOPQRSTUVWX";
    struct Case {
        std::string typed;
        PrintFileNameOutcome outcome;
        std::string fileName;
    } cases[] = {
        {"track.ps", PrintFileNameOutcome::ACCEPTED, "track.ps"},
        {"track.ps\n", PrintFileNameOutcome::ACCEPTED, "track.ps"},
        {"lpt2", PrintFileNameOutcome::UNCHANGED, "OLD.PDF"},
        {"Lpt1\n", PrintFileNameOutcome::UNCHANGED, "OLD.PDF"},
        {"old.pdf", PrintFileNameOutcome::UNCHANGED, "OLD.PDF"},
        {name24, PrintFileNameOutcome::ACCEPTED, name24},
        {name24 + "\n", PrintFileNameOutcome::ACCEPTED, name24},
        {name24 + "Y", PrintFileNameOutcome::TOO_LONG, "OLD.PDF"},
    };
    for (const auto& c : cases) {
        PrintSettings settings;
        settings.destinations[PRINT_FILE] = "OLD.PDF";
        EXPECT_EQ(applyPrintFileName(settings, c.typed), c.outcome) << c.typed;
        EXPECT_EQ(settings.destinations[PRINT_FILE], c.fileName) << c.typed;
        // Typing a port's name must not alter either port entry.
        EXPECT_EQ(settings.destinations[PRINT_LPT1], "LPT1");
        EXPECT_EQ(settings.destinations[PRINT_LPT2], "LPT2");
    }
}

} // namespace
} // namespace zt
