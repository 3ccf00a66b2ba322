#pragma once

#include "platform/printkit/page_writer.h"

#include <vector>

struct png_struct_def;
struct png_info_def;

namespace zt {

// The picture printer: its one page is a PNG file of the picture alone, in a palette of the
// inks, with its resolution recorded so that viewers show it at its printed size.
class PngWriter final : public PageWriter {
  public:
    ~PngWriter() override;

    bool beginDocument(OutputSink& out) override;
    bool beginPicture(const PagePicture& picture) override;
    bool addRow(const std::uint8_t* row) override;
    void discardPicture() override;
    bool endPage(OutputSink& out) override;
    bool endDocument(OutputSink& out) override;

  private:
    png_struct_def* png_ = nullptr; // the picture being encoded, when there is one
    png_info_def* info_ = nullptr;
    PagePicture picture_;
    std::vector<std::uint8_t> encoded_;
    bool pageWritten_ = false;
};

} // namespace zt
