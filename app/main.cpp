// The monitor's entry point: the error file, the toolkit, then the program itself.

#include "app/application.h"
#include "app/command_line.h"
#include "app/error_file.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

int main(int argc, char** argv) {
    // --help and --version answer before anything starts: no ZT.ERR, no display.
    if (const auto text = zt::informationText(argc, argv)) {
        std::fputs(text->c_str(), stdout);
        return EXIT_SUCCESS;
    }
    // The toolkit takes its own options off the command line; a bad one ends the program with
    // the usage on standard output, before there is a ZT.ERR to leave behind.
    zt::ToolkitOptions options = zt::Toolkit::takeOptions(argc, argv);
    // Everything written to the standard error stream during the run goes to ZT.ERR.
    zt::ErrorFile errorFile;
    errorFile.open();
    // The toolkit ends the program itself when there is no usable display.
    zt::Toolkit toolkit(std::move(options));
    // The ends that do not go through the orderly shutdown (the usage text, a rejected ZT.INI
    // line, the toolkit's own fatal exits) leave no empty ZT.ERR behind either; one that holds
    // messages stays for the user to read.
    toolkit.setExitHandler([&errorFile](int status, const std::string&) {
        errorFile.closeAndCheck();
        std::exit(status);
    });
    toolkit.start();
    zt::Application application(toolkit, errorFile);
    application.run(argc, argv);
}
