// The monitor's entry point: the error file, the toolkit, then the program itself.

#include "app/application.h"
#include "app/error_file.h"

int main(int argc, char** argv) {
    // Everything written to the standard error stream during the run goes to ZT.ERR.
    zt::ErrorFile errorFile;
    errorFile.open();
    // The toolkit takes its own options off the command line and ends the program itself
    // when there is no usable display.
    zt::Toolkit toolkit(zt::Toolkit::takeOptions(argc, argv));
    toolkit.start();
    zt::Application application(toolkit, errorFile);
    application.run(argc, argv);
}
