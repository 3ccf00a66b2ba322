#pragma once

#include "platform/printkit/colour_model.h"
#include "platform/printkit/output_sink.h"
#include "platform/printkit/printer_definitions.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zt {

// The picture of one page as the printer prints it: `columns` x `rows` dots at `dpi` dots per
// inch, its top-left dot `left`, `top` dots from the sheet's top-left corner, each dot an entry
// of `inks`.
struct PagePicture {
    int columns = 0, rows = 0;
    int dpi = 0;
    int left = 0, top = 0;
    InkTable inks;

    // Bytes of one row of dots, packed as the page languages want them: the leftmost dot in
    // the highest bits of the first byte, each row starting on a new byte.
    std::size_t rowBytes() const {
        return (static_cast<std::size_t>(columns) * inks.bitsPerDot + 7) / 8;
    }
};

// One page language. A document is begun when the output opens; each page's picture arrives
// row by row and is kept, encoded, until its page ends, so that an abandoned picture never
// reaches the printer; the document is finished when the output closes. A failing operation
// answers false and error() tells why.
class PageWriter {
  public:
    virtual ~PageWriter() = default;

    [[nodiscard]] virtual bool beginDocument(OutputSink& out) = 0;
    // Starts the picture of the current page, in place of one not yet on a page.
    [[nodiscard]] virtual bool beginPicture(const PagePicture& picture) = 0;
    // One row of packed dots (picture.rowBytes() bytes), top row first.
    [[nodiscard]] virtual bool addRow(const std::uint8_t* row) = 0;
    // Forgets the picture being built: the page stays empty.
    virtual void discardPicture() = 0;
    // Writes the page with its picture, when it has one, and ejects it.
    [[nodiscard]] virtual bool endPage(OutputSink& out) = 0;
    [[nodiscard]] virtual bool endDocument(OutputSink& out) = 0;

    const std::string& error() const { return error_; }

  protected:
    bool fail(std::string text) {
        error_ = std::move(text);
        return false;
    }

  private:
    std::string error_;
};

// The writer of the printer's page language, for its sheet.
std::unique_ptr<PageWriter> makePageWriter(const PrinterDefinition& printer);

// The MIME type of the documents a page language makes, as a print service is told it.
const char* documentFormat(PageLanguage language);

} // namespace zt
