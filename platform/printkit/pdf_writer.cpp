/*
 * Writes pages as a PDF file, one numbered object after another, keeping the byte offset of each
 * for the table at the end. Rows are deflated into memory as they arrive, and endPage finishes the
 * stream and writes the image, the drawing commands and the page object. A page needs beginPicture
 * and its rows only if it has a picture. Objects 1 and 2 are kept for the catalogue and the page
 * tree, written last because the tree lists the pages.
 */
#include "platform/printkit/pdf_writer.h"

#include "platform/printkit/page_encoding.h"

#include <cstdio>

namespace zt {

namespace {

// Compression level: the pictures are screen images blown up to printer dots, long runs that
// the fastest level packs almost as tightly as the slowest.
constexpr int DEFLATE_LEVEL = 1;

std::string ref(int number) {
    return std::to_string(number) + " 0 R";
}

} // namespace

PdfWriter::PdfWriter(double paperWidth, double paperHeight)
    : paperWidth_(paperWidth), paperHeight_(paperHeight) {}

PdfWriter::~PdfWriter() {
    endDeflate();
}

bool PdfWriter::beginDocument(OutputSink& out) {
    // The comment of high bytes tells file transfer programs the file is binary.
    return out.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n") || fail(out.error());
}

bool PdfWriter::beginPicture(const PagePicture& picture) {
    discardPicture();
    picture_ = picture;
    if (deflateInit(&zs_, DEFLATE_LEVEL) != Z_OK)
        return fail("Not enough memory for the picture");
    deflating_ = true;
    hasPicture_ = true;
    return true;
}

bool PdfWriter::addRow(const std::uint8_t* row) {
    return deflateInto(row, picture_.rowBytes(), Z_NO_FLUSH);
}

// Runs deflate until the input is used up and appends what comes out to compressed_. A completely
// filled buffer may mean more output is waiting, so it goes round again; with Z_FINISH it goes on
// until the end of the stream is reported.
bool PdfWriter::deflateInto(const std::uint8_t* bytes, std::size_t count, int flush) {
    zs_.next_in = const_cast<Bytef*>(bytes);
    zs_.avail_in = static_cast<uInt>(count);
    std::uint8_t buffer[16384];
    int status;
    do {
        zs_.next_out = buffer;
        zs_.avail_out = sizeof buffer;
        status = deflate(&zs_, flush);
        // Only this status is fatal: a round that finds nothing left to do, after output that
        // filled the buffer exactly, answers Z_BUF_ERROR and adds no bytes.
        if (status == Z_STREAM_ERROR)
            return fail("Cannot compress the picture");
        compressed_.insert(compressed_.end(), buffer, buffer + (sizeof buffer - zs_.avail_out));
    } while (zs_.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    return true;
}

// The flag lets this be called twice or before a picture was begun, as discardPicture and the
// destructor may do.
void PdfWriter::endDeflate() {
    if (deflating_)
        deflateEnd(&zs_);
    deflating_ = false;
}

void PdfWriter::discardPicture() {
    endDeflate();
    compressed_.clear();
    hasPicture_ = false;
}

bool PdfWriter::writeObject(OutputSink& out, int number, const std::string& body) {
    if (offsets_.size() <= static_cast<std::size_t>(number))
        offsets_.resize(number + 1);
    offsets_[number] = out.written();
    return out.write(std::to_string(number) + " 0 obj\n" + body + "\nendobj\n") ||
           fail(out.error());
}

bool PdfWriter::writeStreamObject(OutputSink& out, int number, const std::string& dictionary,
                                  const std::string& data) {
    return writeObject(out, number,
                       "<< " + dictionary + " /Length " + std::to_string(data.size()) +
                           " >>\nstream\n" + data + "\nendstream");
}

bool PdfWriter::endPage(OutputSink& out) {
    // Numbers go on from the highest used so far. With the three initial slots, a first page with
    // a picture gets image 3, contents 4 and page 5, and the next page starts at 6.
    int next = static_cast<int>(offsets_.size());
    const int image = hasPicture_ ? next++ : 0;
    const int contents = next++, page = next++;
    const std::string sheet = points(paperWidth_, 1) + " " + points(paperHeight_, 1);
    std::string resources, drawing;
    bool ok = true;
    if (hasPicture_) {
        ok = deflateInto(nullptr, 0, Z_FINISH);
        const PagePicture& p = picture_;
        ok = ok && writeStreamObject(
                       out, image,
                       "/Type /XObject /Subtype /Image /Width " + std::to_string(p.columns) +
                           " /Height " + std::to_string(p.rows) + " /ColorSpace " +
                           indexedColourSpace(p.inks) + " /BitsPerComponent " +
                           std::to_string(p.inks.bitsPerDot) + " /Filter /FlateDecode",
                       std::string(compressed_.begin(), compressed_.end()));
        resources = " /Resources << /XObject << /Im1 " + ref(image) + " >> >>";
        // An image fills a unit square, so cm stretches it to the picture's size in points and
        // moves it into place; q and Q keep that change to this drawing.
        drawing = "q " + points(p.columns, p.dpi) + " 0 0 " + points(p.rows, p.dpi) + " " +
                  pictureOrigin(p, paperHeight_) + " cm /Im1 Do Q";
    }
    discardPicture();
    ok = ok && writeStreamObject(out, contents, "", drawing);
    ok = ok && writeObject(out, page,
                           "<< /Type /Page /Parent " + ref(PAGES) + " /MediaBox [0 0 " + sheet +
                               "]" + resources + " /Contents " + ref(contents) + " >>");
    pageObjects_.push_back(page);
    return ok;
}

bool PdfWriter::endDocument(OutputSink& out) {
    std::string kids;
    for (int page : pageObjects_) {
        if (!kids.empty())
            kids += ' ';
        kids += ref(page);
    }
    bool ok = writeObject(out, PAGES,
                          "<< /Type /Pages /Kids [" + kids + "] /Count " +
                              std::to_string(pageObjects_.size()) + " >>");
    ok = ok && writeObject(out, CATALOG, "<< /Type /Catalog /Pages " + ref(PAGES) + " >>");
    if (!ok)
        return false;
    // Measured before the table is written, since startxref must give the table's own position.
    const std::size_t xref = out.written();
    std::string table = "xref\n0 " + std::to_string(offsets_.size()) + "\n";
    char entry[24];
    // Each entry must be exactly 20 bytes, hence the ten padded digits and the space before the
    // line end. An object right after the 15-byte header becomes 0000000015 00000 n.
    for (std::size_t n = 0; n < offsets_.size(); ++n) {
        if (n == 0)
            std::snprintf(entry, sizeof entry, "0000000000 65535 f \n");
        else
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets_[n]);
        table += entry;
    }
    table += "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " + ref(CATALOG) +
             " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out.write(table) || fail(out.error());
}

} // namespace zt
