#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace zt {

class OutputSink;
class PageWriter;
struct PrinterDefinition;
struct PrinterDefinitions;

// The printer kit: printer definitions read from a definition file (ZT.PDT, its format in
// printer_definitions.h), a screen rectangle rendered through the program's pixel reader, and
// printer data in the printer's page language (PostScript, PDF or PNG) written to a file, to a
// printer device, or as a job to the system's print service (CUPS).
//
// Operations that fail leave the kit's error state set, with a text for the user, until reset.
class PrintKit {
  public:
    // Routine (x, y) giving the screen colour number 0-15 of a pixel.
    using PixelReader = std::function<int(int x, int y)>;
    // Routine called between rows while a rectangle prints, and while a printer device takes no
    // data: 0 goes on, -1 stops the print (a device's output then fails with ECANCELED).
    using ProgressHook = std::function<int()>;

    enum Output { DEVICE_OUTPUT = 1, FILE_OUTPUT = 3 };

    enum Error { NO_ERROR = 0, DEFINITION_ERROR, PRINTER_ERROR, OUTPUT_ERROR, MEMORY_ERROR };

    struct PrintableArea {
        int originX = 0, originY = 0;
        int farX = 0, farY = 0;
    };

    struct ProgressCounters {
        std::uint16_t done = 0, total = 0;
    };

    PrintKit();
    ~PrintKit();
    PrintKit(const PrintKit&) = delete;
    PrintKit& operator=(const PrintKit&) = delete;

    // The definition file the other operations read (each reads it afresh).
    void setDefinitionFile(const std::string& path);
    void setPixelReader(PixelReader reader);
    // An empty hook removes it.
    void setProgressHook(ProgressHook hook);

    // The 1-based number of the file's default printer; 0 when it names none; negative on error.
    int defaultPrinter();
    // The number of printers in the file; negative on error.
    int printerCount();
    // Fills each of `names` with a printer's name (at most 31 characters), in file order;
    // non-zero on error.
    int printerNames(std::span<std::string> names);
    // Rewrites the file's default line to printer `number` (1-based); -1 on error.
    int makeDefault(int number);
    // Loads printer `number` (1-based; 0 the default printer, or the first when the file
    // names none) and answers its type letter; nothing on error.
    std::optional<char> loadPrinter(int number);

    // DEVICE_OUTPUT: the destination is "LPT1" or "LPT2": the printer device that the
    // environment variable ZT_LPT1 or ZT_LPT2 names, else a CUPS destination, for LPT1 the
    // user's default one, for LPT2 the one ZT_LPT2_QUEUE names; a job goes to CUPS only when
    // the output closes whole. FILE_OUTPUT: the destination is a file name; the file is
    // replaced when the output closes.
    void setOutputKind(int kind);
    // Opens the destination for the loaded printer; 0 when opened.
    int openOutput(const std::string& destination);
    // The title of the jobs given to CUPS.
    void setJobTitle(std::string title);

    // 0x20 black and white, 0x30 RGB, 0x40 CMY, 0x50 CMYK.
    void setColourModel(int model);
    // Print mode 0-2: selects the resolution and the printable area of the loaded printer.
    void setMode(int mode);
    // 0 upright; 1 and 2 a quarter turn to the left, 3 a quarter turn to the right.
    void setRotation(int rotation);
    // The loaded printer's printable area in the current mode, in printer dots from the sheet's
    // top-left corner.
    PrintableArea printableArea();
    // Printer dots per hundred screen pixels, across and down the picture; both positive.
    void setScale(int horizontal, int vertical);

    // Renders the screen rectangle (corners included) onto the current page, row by row,
    // calling the progress hook between rows. Answers when done or stopped by the hook.
    void printRectangle(int left, int top, int right, int bottom);
    // Ejects the page with what was printed on it.
    void endPage();
    // Finishes the document and closes the output; a file takes the place of any earlier file
    // of its name only now, and only when it was all written.
    void closeOutput();
    // Closes the output of a print that was stopped or could not go ahead: a file output is
    // dropped, leaving any earlier file of its name as it was; a device gets the document's end,
    // so that the printer does not wait for more.
    void abandonOutput();

    // Non-zero (an Error) while an error is pending.
    int errorState() const { return error_; }
    void resetError();
    std::string errorText() const { return errorText_; }

    // Work done and work in total of the running print, in page rows.
    ProgressCounters progressCounters() const { return progress_; }

  private:
    void fail(Error error, std::string text);
    // The definition file read afresh; nothing (and the error state set) when it cannot be.
    std::optional<PrinterDefinitions> readDefinitions();
    // The output a printer port stands for, opened; nothing (and the error state set) when it
    // cannot be.
    std::unique_ptr<OutputSink> openPort(const std::string& port);
    std::unique_ptr<OutputSink> openFile(const std::string& name);
    // Sets the error state to why `sink` did not open; answers nothing.
    std::unique_ptr<OutputSink> notOpened(const OutputSink& sink);

    std::string definitionFile_;
    PixelReader reader_;
    ProgressHook hook_;
    std::unique_ptr<PrinterDefinition> printer_;
    int outputKind_ = FILE_OUTPUT;
    std::string jobTitle_;
    std::unique_ptr<OutputSink> output_;
    std::unique_ptr<PageWriter> writer_;
    int colourModel_ = 0x30;
    int mode_ = 0;
    int rotation_ = 0;
    int scaleX_ = 100, scaleY_ = 100;
    ProgressCounters progress_;
    Error error_ = NO_ERROR;
    std::string errorText_;
};

} // namespace zt
