/*
 * Writes pages as a PostScript program. Rows are run-length encoded into memory as they come, and
 * endPage turns them into an image command, adds showpage and sends the whole page in one write. A
 * page without a picture is still ejected, empty. The page count is known only at the end, so the
 * header defers it and endDocument supplies it in the trailer.
 */
#include "platform/printkit/postscript_writer.h"

#include "platform/printkit/page_encoding.h"

namespace zt {

PostScriptWriter::PostScriptWriter(double paperWidth, double paperHeight)
    : paperWidth_(paperWidth), paperHeight_(paperHeight) {}

bool PostScriptWriter::beginDocument(OutputSink& out) {
    const std::string w = points(paperWidth_, 1), h = points(paperHeight_, 1);
    return out.write("%!PS-Adobe-3.0\n"
                     "%%Creator: Zenotrak printer kit\n"
                     "%%LanguageLevel: 2\n"
                     "%%Pages: (atend)\n"
                     "%%DocumentMedia: Sheet " +
                     w + " " + h +
                     " 0 () ()\n"
                     "%%EndComments\n"
                     "%%BeginSetup\n"
                     "<< /PageSize [" +
                     w + " " + h +
                     "] >> setpagedevice\n"
                     "%%EndSetup\n") ||
           fail(out.error());
}

bool PostScriptWriter::beginPicture(const PagePicture& picture) {
    picture_ = picture;
    data_.clear();
    hasPicture_ = true;
    return true;
}

bool PostScriptWriter::addRow(const std::uint8_t* row) {
    appendRunLength(data_, row, picture_.rowBytes());
    return true;
}

void PostScriptWriter::discardPicture() {
    hasPicture_ = false;
    data_.clear();
}

bool PostScriptWriter::endPage(OutputSink& out) {
    ++pages_;
    std::string page = "%%Page: " + std::to_string(pages_) + " " + std::to_string(pages_) + "\n";
    if (hasPicture_)
        page += pictureProgram();
    page += "showpage\n";
    discardPicture();
    return out.write(page) || fail(out.error());
}

// Builds the program that draws the kept picture. It appends to data_, so it may run only once per
// picture; endPage discards the data right after.
std::string PostScriptWriter::pictureProgram() {
    const PagePicture& p = picture_;
    const std::string cols = std::to_string(p.columns), rows = std::to_string(p.rows);
    // The highest ink index: 4 bits per dot give 15. Decoding from 0 to this value leaves each
    // sample as it is, an index into the colour space. The image matrix below turns the picture
    // over, since rows come top first: with 600 rows, the top of the unit square maps to row 0 and
    // the bottom to 600.
    const int maxIndex = (1 << p.inks.bitsPerDot) - 1;
    data_.push_back(128); // the run-length end of data
    // The filters are named so that whatever the image leaves of them is read up after it,
    // never taken for program text.
    return "gsave\n" + pictureOrigin(p, paperHeight_) + " translate\n" + points(p.columns, p.dpi) +
           " " + points(p.rows, p.dpi) + " scale\n" + indexedColourSpace(p.inks) +
           " setcolorspace\n"
           "/ztA85 currentfile /ASCII85Decode filter def\n"
           "/ztRLE ztA85 /RunLengthDecode filter def\n"
           "<< /ImageType 1 /Width " +
           cols + " /Height " + rows + " /BitsPerComponent " + std::to_string(p.inks.bitsPerDot) +
           " /Decode [0 " + std::to_string(maxIndex) + "]\n   /ImageMatrix [" + cols + " 0 0 -" +
           rows + " 0 " + rows +
           "] /DataSource ztRLE >>\n"
           "image\n" +
           ascii85(data_) +
           "ztRLE flushfile ztA85 flushfile\n"
           "grestore\n";
}

bool PostScriptWriter::endDocument(OutputSink& out) {
    return out.write("%%Trailer\n%%Pages: " + std::to_string(pages_) + "\n%%EOF\n") ||
           fail(out.error());
}

} // namespace zt
