#pragma once

#include "platform/printkit/page_writer.h"

#include <vector>

#include <zlib.h>

namespace zt {

// PDF 1.4: each page's picture is one image in an indexed colour space over the ink table,
// its dots compressed with deflate as the picture arrives. The page tree, the catalogue and
// the cross-reference table follow the last page.
class PdfWriter final : public PageWriter {
  public:
    // The sheet in inches.
    PdfWriter(double paperWidth, double paperHeight);
    ~PdfWriter() override;

    bool beginDocument(OutputSink& out) override;
    bool beginPicture(const PagePicture& picture) override;
    bool addRow(const std::uint8_t* row) override;
    void discardPicture() override;
    bool endPage(OutputSink& out) override;
    bool endDocument(OutputSink& out) override;

  private:
    static constexpr int CATALOG = 1, PAGES = 2;

    bool deflateInto(const std::uint8_t* bytes, std::size_t count, int flush);
    void endDeflate();
    // Writes object `number` and records where it starts.
    bool writeObject(OutputSink& out, int number, const std::string& body);
    bool writeStreamObject(OutputSink& out, int number, const std::string& dictionary,
                           const std::string& data);

    double paperWidth_, paperHeight_;
    PagePicture picture_;
    bool hasPicture_ = false;
    z_stream zs_{};
    bool deflating_ = false;
    std::vector<std::uint8_t> compressed_;
    // Byte offset of each object, by number (0 is the free list's head).
    std::vector<std::size_t> offsets_{0, 0, 0};
    std::vector<int> pageObjects_;
};

} // namespace zt
