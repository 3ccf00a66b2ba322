/*
 * Checks how the toolkit's options are gathered from a command line and an environment. Each test
 * hands literal arguments and variables to one helper, which calls the parser with a lookup into a
 * map, so the process's real environment plays no part. The tests then look at the three results
 * together: the options, the arguments left for the program, and the error text. They cover both
 * spellings of an option, what wins when two sources disagree, and the exact wording of refusals.
 */
#include "platform/toolkit/toolkit_options.h"

#include <gtest/gtest.h>

#include <map>

namespace zt {
namespace {

struct Parsed {
    std::optional<ToolkitOptions> options;
    std::vector<std::string> rest;
    std::string error;
};

// The arguments are taken by value because the parser strips its own options from the vector it is
// given.
Parsed parse(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    Parsed p;
    p.options = parseToolkitOptions(
        args,
        [&](const char* name) -> std::optional<std::string> {
            // A variable missing from the map gives nullopt, which keeps "not set" apart from "set
            // to an empty string".
            const auto found = env.find(name);
            return found == env.end() ? std::nullopt : std::optional(found->second);
        },
        p.error);
    // Copied only after the call: before it, the vector would still hold the toolkit's options.
    p.rest = args;
    return p;
}

TEST(ToolkitOptions, TakesItsOwnAndLeavesTheProgramsArguments) {
    const Parsed p = parse({"data.log", "--display=headless", "--screen", "640x350", "--scale=3",
                            "--script=a b.scr", "--trace", "t.txt", "--clock=script", "/h"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->display, DisplayKind::HEADLESS);
    EXPECT_EQ(p.options->screen, ScreenSize::EGA_640x350);
    EXPECT_EQ(p.options->scale, 3);
    EXPECT_EQ(p.options->script, "a b.scr");
    EXPECT_EQ(p.options->trace, "t.txt");
    EXPECT_EQ(p.options->clock, ClockKind::SCRIPT);
    EXPECT_EQ(p.rest, (std::vector<std::string>{"data.log", "/h"}));
}

TEST(ToolkitOptions, EnvironmentGivesDefaultsThatOptionsOverride) {
    // ZT_SCALE stays in force at 4, since the "--scale=2" after the bare "--" is not read as a
    // toolkit option.
    const Parsed p =
        parse({"--display=sdl", "--clock=real", "--", "--scale=2"}, {{"ZT_DISPLAY", "headless"},
                                                                     {"ZT_SCALE", "4"},
                                                                     {"ZT_SCRIPT", "e.scr"},
                                                                     {"ZT_CLOCK", "script"}});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->display, DisplayKind::SDL);
    EXPECT_EQ(p.options->clock, ClockKind::REAL);
    EXPECT_EQ(p.options->scale, 4);
    EXPECT_EQ(p.options->script, "e.scr");
    EXPECT_EQ(p.rest, (std::vector<std::string>{"--scale=2"})); // after "--": the program's
    const Parsed defaults = parse({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->display, DisplayKind::SDL);
    EXPECT_EQ(defaults.options->screen, ScreenSize::VGA_640x480);
    // 0 is outside the 1 to 16 a user may ask for, so it cannot be mistaken for a requested scale.
    EXPECT_EQ(defaults.options->scale, 0);
    EXPECT_EQ(defaults.options->clock, ClockKind::REAL);
    // The script clock's conditions are judged on the merged settings: here the script comes from
    // an option, the display and clock from the environment.
    const Parsed scripted =
        parse({"--script=s.scr"}, {{"ZT_DISPLAY", "headless"}, {"ZT_CLOCK", "script"}});
    ASSERT_TRUE(scripted.options) << scripted.error;
    EXPECT_EQ(scripted.options->clock, ClockKind::SCRIPT);
}

TEST(ToolkitOptions, RefusesUnknownOptionsAndBadValues) {
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        const char* error;
    };
    const char* const NO_SCRIPT_CLOCK = "--clock=script needs --display=headless and a --script";
    const Case cases[] = {
        {{"--colour=red"}, {}, "unknown option --colour=red"},
        {{"--display=vga"}, {}, "unknown display \"vga\" (sdl or headless)"},
        {{"--screen=800x600"}, {}, "unknown screen \"800x600\" (640x480 or 640x350)"},
        {{"--scale=17"}, {}, "bad scale \"17\" (a whole number from 1 to 16)"},
        {{"--scale=2x"}, {}, "bad scale \"2x\" (a whole number from 1 to 16)"},
        {{"--script="}, {}, "--script needs a file name"},
        {{"--trace"}, {}, "option --trace needs a value"},
        {{}, {{"ZT_SCREEN", "640"}}, "unknown screen \"640\" (640x480 or 640x350)"},
        {{"--clock=fast"}, {}, "unknown clock \"fast\" (script or real)"},
        // Nothing would move the script's clock: no script, or a real window's user.
        {{"--clock=script", "--display=headless"}, {}, NO_SCRIPT_CLOCK},
        {{"--clock=script", "--script=s.scr"}, {}, NO_SCRIPT_CLOCK},
    };
    for (const Case& c : cases) {
        // A fresh result for each case, so an error text left by an earlier one cannot satisfy the
        // comparison.
        const Parsed p = parse(c.args, c.env);
        EXPECT_FALSE(p.options) << c.error;
        EXPECT_EQ(p.error, c.error);
    }
}

} // namespace
} // namespace zt
