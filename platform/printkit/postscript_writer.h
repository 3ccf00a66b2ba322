#pragma once

#include "platform/printkit/page_writer.h"

#include <vector>

namespace zt {

// PostScript level 2: each page's picture is one image in an indexed colour space over the
// ink table, its dots run-length encoded in ASCII base-85.
class PostScriptWriter final : public PageWriter {
  public:
    // The sheet in inches.
    PostScriptWriter(double paperWidth, double paperHeight);

    bool beginDocument(OutputSink& out) override;
    bool beginPicture(const PagePicture& picture) override;
    bool addRow(const std::uint8_t* row) override;
    void discardPicture() override;
    bool endPage(OutputSink& out) override;
    bool endDocument(OutputSink& out) override;

  private:
    std::string pictureProgram();

    double paperWidth_, paperHeight_;
    PagePicture picture_;
    bool hasPicture_ = false;
    std::vector<std::uint8_t> data_;
    int pages_ = 0;
};

} // namespace zt
