/*
 * Takes a print from the definition file to finished output. The definition queries parse the file
 * afresh, while loadPrinter keeps a copy of one entry, which openOutput needs to pick a page
 * writer. printRectangle then draws screen colours through the pixel reader, turns them into
 * packed rows of ink dots and feeds them to the writer; endPage passes the page to the sink. The
 * writer and the sink are set and cleared together, so a null writer stands for a closed output.
 * closeOutput completes the print and abandonOutput gives it up; failures on the way are kept as a
 * code and a text.
 */
#include "platform/printkit/print_kit.h"

#include "platform/files/file_reading.h"
#include "platform/files/file_writing.h"
#include "platform/printkit/colour_model.h"
#include "platform/printkit/file_sink.h"
#include "platform/printkit/page_writer.h"
#include "platform/printkit/picture_scan.h"
#include "platform/printkit/print_job_sink.h"
#include "platform/printkit/printer_definitions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

// A page row may hold no more dots than the 16-bit work counters can count rows.
constexpr std::int64_t MAX_DOTS = 65535;

// Packs dot values (each below 2^bits) into bytes, the leftmost dot in the highest bits.
void packDots(const std::vector<std::uint8_t>& dots, int bits, std::vector<std::uint8_t>& out) {
    // The loop below only ORs bits in, so dots of the previous row would show through if the
    // reused buffer were not cleared. The caller sizes it to hold the whole row.
    std::fill(out.begin(), out.end(), 0);
    const int perByte = 8 / bits;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        // With 4 bits a dot, dot 0 is shifted by 4 and dot 1 by 0, both into byte 0. With 1 bit,
        // dot 10 goes to byte 1, shifted by 8 - 1 * 3 = 5.
        int shift = 8 - bits * (static_cast<int>(i % perByte) + 1);
        out[i / perByte] |= static_cast<std::uint8_t>(dots[i] << shift);
    }
}

} // namespace

PrintKit::PrintKit() = default;

PrintKit::~PrintKit() {
    // An output still open was never finished on purpose: it replaces no file and reaches no
    // print service.
    abandonOutput();
}

// A later failure replaces an earlier one that is still pending, so the state holds the latest
// error.
void PrintKit::fail(Error error, std::string text) {
    error_ = error;
    errorText_ = std::move(text);
}

void PrintKit::resetError() {
    error_ = NO_ERROR;
    errorText_.clear();
}

void PrintKit::setDefinitionFile(const std::string& path) {
    definitionFile_ = path;
}

void PrintKit::setPixelReader(PixelReader reader) {
    reader_ = std::move(reader);
}

void PrintKit::setProgressHook(ProgressHook hook) {
    hook_ = std::move(hook);
}

std::optional<PrinterDefinitions> PrintKit::readDefinitions() {
    if (definitionFile_.empty()) {
        fail(DEFINITION_ERROR, "No printer definition file was given");
        return std::nullopt;
    }
    // The message below takes its reason from errno, so no other call may come between the failed
    // read and strerror.
    auto text = readWholeFile(definitionFile_);
    if (!text) {
        fail(DEFINITION_ERROR, "Cannot read " + definitionFile_ + ":\n" + std::strerror(errno));
        return std::nullopt;
    }
    ParsedDefinitions parsed = parsePrinterDefinitions(*text, definitionFile_);
    if (!parsed.error.empty()) {
        fail(DEFINITION_ERROR, parsed.error);
        return std::nullopt;
    }
    return parsed.definitions;
}

int PrintKit::defaultPrinter() {
    auto definitions = readDefinitions();
    return definitions ? definitions->defaultPrinter : -1;
}

int PrintKit::printerCount() {
    auto definitions = readDefinitions();
    return definitions ? static_cast<int>(definitions->printers.size()) : -1;
}

int PrintKit::printerNames(std::span<std::string> names) {
    auto definitions = readDefinitions();
    if (!definitions)
        return -1;
    // Stops at the shorter of the two lists: with 5 slots and 3 printers, the last 2 strings keep
    // what they held.
    std::size_t count = std::min(names.size(), definitions->printers.size());
    for (std::size_t i = 0; i < count; ++i)
        names[i] = definitions->printers[i].name;
    return 0;
}

int PrintKit::makeDefault(int number) {
    auto definitions = readDefinitions();
    if (!definitions)
        return -1;
    // The number is checked against the parsed printers before anything is written. Zero is
    // refused too, so a default can be changed here but not removed.
    if (number < 1 || number > static_cast<int>(definitions->printers.size())) {
        fail(PRINTER_ERROR,
             "There is no printer " + std::to_string(number) + " in " + definitionFile_);
        return -1;
    }
    // The raw text is read again because the default line is edited in place, which keeps the
    // user's comments and layout; the parsed definitions hold neither.
    auto text = readWholeFile(definitionFile_);
    std::string problem = text ? replaceFile(definitionFile_, withDefaultPrinter(*text, number))
                               : std::strerror(errno);
    if (!problem.empty()) {
        fail(DEFINITION_ERROR, "Cannot rewrite " + definitionFile_ + ":\n" + problem);
        return -1;
    }
    return 0;
}

std::optional<char> PrintKit::loadPrinter(int number) {
    auto definitions = readDefinitions();
    if (!definitions)
        return std::nullopt;
    const int count = static_cast<int>(definitions->printers.size());
    // A file that names no default has 0 here, which becomes printer 1. In a file without printers
    // that 1 is above the count, so the check below still catches it.
    if (number == 0)
        number = std::max(definitions->defaultPrinter, 1);
    if (number < 1 || number > count) {
        fail(PRINTER_ERROR, count == 0 ? definitionFile_ + " defines no printer"
                                       : "There is no printer " + std::to_string(number) + " in " +
                                             definitionFile_);
        return std::nullopt;
    }
    // A copy, since the parsed definitions die with this call. A failed load returns earlier and
    // leaves the previously loaded printer in place.
    printer_ = std::make_unique<PrinterDefinition>(definitions->printers[number - 1]);
    return printer_->type;
}

void PrintKit::setOutputKind(int kind) {
    if (kind != DEVICE_OUTPUT && kind != FILE_OUTPUT)
        return fail(PRINTER_ERROR, "Unknown output kind " + std::to_string(kind));
    outputKind_ = kind;
}

void PrintKit::setJobTitle(std::string title) {
    jobTitle_ = std::move(title);
}

std::unique_ptr<OutputSink> PrintKit::openPort(const std::string& port) {
    // Port names match in any letter case; messages use the upper-case form.
    const bool first = strcasecmp(port.c_str(), "LPT1") == 0;
    if (!first && strcasecmp(port.c_str(), "LPT2") != 0) {
        fail(OUTPUT_ERROR, "Unknown printer port \"" + port + "\"");
        return nullptr;
    }
    const std::string name = first ? "LPT1" : "LPT2";
    const char* device = std::getenv(first ? "ZT_LPT1" : "ZT_LPT2");
    // A variable that is set but empty counts as not set.
    if (device && *device) {
        auto sink = std::make_unique<FileSink>();
        if (!sink->open(device, FileSink::Kind::Device, name + " (" + device + ")"))
            return notOpened(*sink);
        return sink;
    }
    // Without a device the port stands for a CUPS destination: LPT1 for the user's default one,
    // LPT2 for the one ZT_LPT2_QUEUE names.
    std::string queue;
    if (!first) {
        const char* named = std::getenv("ZT_LPT2_QUEUE");
        if (!named || !*named) {
            fail(OUTPUT_ERROR, "No printer for LPT2:\nset ZT_LPT2_QUEUE to a CUPS destination\n"
                               "or ZT_LPT2 to a printer device.");
            return nullptr;
        }
        queue = named;
    }
    // An empty queue makes the sink look up the default destination. Reading the language relies
    // on openOutput having checked that a printer is loaded.
    auto sink = std::make_unique<PrintJobSink>();
    if (!sink->open({name, queue, jobTitle_, documentFormat(printer_->language)}))
        return notOpened(*sink);
    return sink;
}

std::unique_ptr<OutputSink> PrintKit::openFile(const std::string& name) {
    auto sink = std::make_unique<FileSink>();
    if (!sink->open(name, FileSink::Kind::File, name))
        return notOpened(*sink);
    return sink;
}

// Copies the reason into the kit before the caller's sink is destroyed, and gives back the null
// pointer that the caller returns.
std::unique_ptr<OutputSink> PrintKit::notOpened(const OutputSink& sink) {
    fail(OUTPUT_ERROR, sink.error());
    return nullptr;
}

int PrintKit::openOutput(const std::string& destination) {
    // An output still open is finished, not dropped. If that fails, the error stays set even when
    // the new output opens and the answer is 0.
    closeOutput();
    if (!printer_) {
        fail(PRINTER_ERROR, "No printer is loaded");
        return -1;
    }
    std::unique_ptr<OutputSink> sink =
        outputKind_ == DEVICE_OUTPUT ? openPort(destination) : openFile(destination);
    if (!sink)
        return -1;
    // A printer or a print service that takes nothing is given up as a print is, by the
    // progress hook.
    sink->setKeepWaiting([this] { return !hook_ || hook_() != -1; });
    auto writer = makePageWriter(*printer_);
    if (!writer->beginDocument(*sink)) {
        fail(OUTPUT_ERROR, writer->error());
        return -1;
    }
    // Stored only once the document has begun, so a failure above leaves the kit with no output
    // open.
    output_ = std::move(sink);
    writer_ = std::move(writer);
    return 0;
}

void PrintKit::setColourModel(int model) {
    if (!isColourModel(model)) {
        char text[40];
        std::snprintf(text, sizeof text, "Unknown colour model 0x%X", static_cast<unsigned>(model));
        return fail(PRINTER_ERROR, text);
    }
    colourModel_ = model;
}

void PrintKit::setMode(int mode) {
    if (mode < 0 || mode >= PRINT_MODES)
        return fail(PRINTER_ERROR, "Unknown print mode " + std::to_string(mode));
    mode_ = mode;
}

void PrintKit::setRotation(int rotation) {
    if (rotation < 0 || rotation > 3)
        return fail(PRINTER_ERROR, "Unknown rotation " + std::to_string(rotation));
    rotation_ = rotation;
}

PrintKit::PrintableArea PrintKit::printableArea() {
    if (!printer_) {
        fail(PRINTER_ERROR, "No printer is loaded");
        return {};
    }
    // The index needs no check because setMode refuses any mode outside the table.
    const PrintModeDefinition& m = printer_->modes[mode_];
    return {m.left, m.top, m.right, m.bottom};
}

void PrintKit::setScale(int horizontal, int vertical) {
    if (horizontal < 1 || vertical < 1)
        return fail(PRINTER_ERROR, "The print scale must be positive");
    scaleX_ = horizontal;
    scaleY_ = vertical;
}

void PrintKit::printRectangle(int left, int top, int right, int bottom) {
    progress_ = {};
    if (!writer_)
        return fail(OUTPUT_ERROR, "The printer output is not open");
    if (!reader_)
        return fail(PRINTER_ERROR, "No pixel reader is installed");
    // Both corners belong to the rectangle, so equal coordinates are valid and mean one pixel.
    if (right < left || bottom < top)
        return fail(PRINTER_ERROR, "Nothing to print: the rectangle is empty");
    PictureScan scan(left, top, right, bottom, scaleX_, scaleY_, rotation_);
    if (scan.columns() < 1 || scan.rows() < 1)
        return fail(PRINTER_ERROR, "Nothing to print: the scale leaves no dot");
    // Checked before the narrowing below: up to 65535, the sizes fit both int and the 16-bit
    // progress counters.
    if (scan.columns() > MAX_DOTS || scan.rows() > MAX_DOTS)
        return fail(PRINTER_ERROR, "The picture is too large for the printer:\nat most " +
                                       std::to_string(MAX_DOTS) + " dots a side");

    // An open writer implies a loaded printer. For an area from 75 to 2405 and 2000 columns, the
    // left margin becomes 75 + (2405 - 75 - 2000) / 2 = 240; a picture wider than the area starts
    // at 75 and runs past its right edge.
    const PrintModeDefinition& m = printer_->modes[mode_];
    PagePicture picture;
    picture.columns = static_cast<int>(scan.columns());
    picture.rows = static_cast<int>(scan.rows());
    picture.dpi = m.dpi;
    // Centred across the printable area, at its top.
    picture.left = m.left + std::max(0, (m.right - m.left - picture.columns) / 2);
    picture.top = m.top;
    const auto model = static_cast<ColourModel>(colourModel_);
    picture.inks = inkTableFor(model);
    const DotInker inker(model);
    if (!writer_->beginPicture(picture))
        return fail(MEMORY_ERROR, writer_->error());

    progress_.total = static_cast<std::uint16_t>(picture.rows);
    std::vector<std::uint8_t> dots(static_cast<std::size_t>(picture.columns));
    std::vector<std::uint8_t> packed(picture.rowBytes());
    for (int r = 0; r < picture.rows; ++r) {
        // The inker gets each dot's position on the sheet, not in the picture, so the margins
        // count in the choice of ink.
        const std::vector<std::uint8_t>& colours = scan.row(r, reader_);
        for (int c = 0; c < picture.columns; ++c)
            dots[c] =
                static_cast<std::uint8_t>(inker.ink(colours[c], picture.left + c, picture.top + r));
        packDots(dots, picture.inks.bitsPerDot, packed);
        if (!writer_->addRow(packed.data())) {
            writer_->discardPicture();
            return fail(MEMORY_ERROR, writer_->error());
        }
        // Updated before the hook runs, so that the hook sees this row counted.
        progress_.done = static_cast<std::uint16_t>(r + 1);
        // The hook is not asked after the last row, so a picture of 100 rows gets 99 calls and
        // cannot be stopped once complete. A stop sets no error; it shows in a done count below
        // the total.
        if (r + 1 < picture.rows && hook_ && hook_() == -1) {
            writer_->discardPicture();
            return;
        }
    }
}

void PrintKit::endPage() {
    if (!writer_)
        return fail(OUTPUT_ERROR, "The printer output is not open");
    if (!writer_->endPage(*output_))
        fail(OUTPUT_ERROR, writer_->error());
}

// The sink must stop waiting before the document's end is written, or a stuck device could hold up
// the very call that gives the print up.
void PrintKit::abandonOutput() {
    if (!writer_)
        return;
    // What goes wrong here is of no interest: the print is given up, and a device that takes
    // no more is not waited for.
    output_->setKeepWaiting([] { return false; });
    writer_->endDocument(*output_);
    output_->discard();
    writer_.reset();
    output_.reset();
}

void PrintKit::closeOutput() {
    if (!writer_)
        return;
    bool ok = writer_->endDocument(*output_);
    std::string problem = ok ? std::string() : writer_->error();
    // The sink is closed even when the document's end failed, so close() has to stand first in the
    // condition. The writer's error, being the earlier one, is the one reported.
    if (!output_->close() && ok)
        problem = output_->error();
    // Clearing both makes a second close, or the destructor after it, do nothing. The problem text
    // was copied out beforehand.
    writer_.reset();
    output_.reset();
    if (!problem.empty())
        fail(OUTPUT_ERROR, problem);
}

} // namespace zt
