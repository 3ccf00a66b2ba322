/*
 * Turns a subcommand's arguments into options, operands and one log file name, and checks numbers
 * given as text. startCommand is the way in: it parses, answers a help request, then insists on
 * exactly one file. Errors in the command line are printed where they are found and travel up as
 * an empty optional, which startCommand turns into the exit status for its caller. The number
 * parsers print nothing and leave the wording to whoever calls them.
 */
#include "tools/zt-log/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zt::ztlog {
namespace {

// Returns a pointer into `specs`, valid only while that vector lives unchanged; null means no such
// option.
const OptionSpec* findOption(const std::vector<OptionSpec>& specs, const std::string& name) {
    for (const OptionSpec& spec : specs) {
        if (spec.name == name || (!spec.alias.empty() && spec.alias == name))
            return &spec;
    }
    return nullptr;
}

} // namespace

// Returns the exit status so that a command can report and leave in one statement; the parsers
// here ignore it and return nullopt.
int usageError(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "zt-log %s: %s (try zt-log %s --help)\n", command.c_str(), message.c_str(),
                 command.c_str());
    return EXIT_USAGE;
}

std::optional<Arguments> parseArguments(const std::string& command, const Args& args,
                                        const std::vector<OptionSpec>& specs) {
    Arguments out;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty string count as operands, and the empty test also has to come
        // before arg[0] is looked at. After "--" everything lands here, which allows file names
        // that begin with a dash.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            out.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after a help request, so a bad option elsewhere on the line still
            // ends in a usage error instead of the help text.
            out.help = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Without an '=', `equals` is npos and substr takes the whole argument.
        const std::string name = arg.substr(0, equals);
        const OptionSpec* spec = findOption(specs, name);
        if (spec == nullptr) {
            usageError(command, "unknown option " + name);
            return std::nullopt;
        }
        // Values are stored under the spec's main name, so giving an option once by alias and once
        // by name is also a repeat.
        if (out.has(spec->name)) {
            usageError(command, spec->name + " given twice");
            return std::nullopt;
        }
        // Indexing creates the entry even for an option that takes no values, which is how a plain
        // flag is recorded.
        std::vector<std::string>& values = out.options[spec->name];
        if (equals != std::string::npos) {
            // The '=' form carries exactly one value, so "--x=" gives an empty one, and flags and
            // options with several values are refused.
            if (spec->values != 1) {
                usageError(command, spec->name + " takes " + std::to_string(spec->values) +
                                        " values after a blank");
                return std::nullopt;
            }
            values.push_back(arg.substr(equals + 1));
            continue;
        }
        // Counts the arguments left after this one: at i = 2 of 4 there is 1, too few for an
        // option with two values.
        if (args.size() - i - 1 < static_cast<std::size_t>(spec->values)) {
            usageError(command, spec->name + " needs " + std::to_string(spec->values) +
                                    (spec->values == 1 ? " value" : " values"));
            return std::nullopt;
        }
        // Values are taken as they stand, even with a leading dash, so negative numbers work;
        // advancing `i` keeps them from being parsed again as options.
        for (int v = 0; v < spec->values; ++v)
            values.push_back(args[++i]);
    }
    return out;
}

std::optional<std::string> fileOperand(const std::string& command, const Arguments& arguments) {
    if (arguments.operands.empty()) {
        usageError(command, "no log file named");
        return std::nullopt;
    }
    if (arguments.operands.size() > 1) {
        usageError(command, "one log file at a time, not \"" + arguments.operands[1] + "\"");
        return std::nullopt;
    }
    return arguments.operands[0];
}

std::optional<std::int64_t> wholeNumber(const std::string& text, std::int64_t least) {
    // Allowing digits alone shuts out the blanks and signs that strtoll would accept.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < least)
        return std::nullopt;
    return value;
}

std::optional<double> realNumber(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // A stop before the end means trailing text, as in "5x", or no number at all. The finite test
    // refuses "inf" and "nan", and also "1e999", which strtod turns into infinity.
    if (*end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Either `done` holds an exit status and the caller must return it, or `done` is empty and
// `arguments` and `file` are filled in.
CommandStart startCommand(const std::string& command, const Args& args,
                          const std::vector<OptionSpec>& specs, const char* help) {
    CommandStart start;
    std::optional<Arguments> arguments = parseArguments(command, args, specs);
    if (!arguments) {
        start.done = EXIT_USAGE;
        return start;
    }
    // Help is handled before the file operand is checked, so "--help" works with no file named.
    if (arguments->help) {
        std::fputs(help, stdout);
        start.done = EXIT_OK;
        return start;
    }
    std::optional<std::string> file = fileOperand(command, *arguments);
    if (!file) {
        start.done = EXIT_USAGE;
        return start;
    }
    start.arguments = std::move(*arguments);
    start.file = std::move(*file);
    return start;
}

} // namespace zt::ztlog
