#include "platform/printkit/png_writer.h"

#include <cmath>
#include <csetjmp>

#include <png.h>

namespace zt {

namespace {

void appendEncoded(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void noFlush(png_structp) {}

// Errors go back to the caller through the long jump, warnings nowhere: neither belongs in the
// program's error file.
void quietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void quietWarning(png_structp, png_const_charp) {}

} // namespace

// libpng reports errors by a long jump back to the setjmp of the calling routine, so each
// routine that calls it holds nothing that needs destroying.
namespace {

bool startPng(png_structp png, png_infop info, const PagePicture& p, void* out) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, appendEncoded, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.columns), static_cast<png_uint_32>(p.rows),
                 p.inks.bitsPerDot, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    int entries = p.inks.entries();
    for (int i = 0; i < entries; ++i)
        palette[i] = {p.inks.rgb[i].r, p.inks.rgb[i].g, p.inks.rgb[i].b};
    png_set_PLTE(png, info, palette, entries);
    auto perMetre = static_cast<png_uint_32>(std::lround(p.dpi / 0.0254));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    // Filters cost time and gain nothing on palette pictures.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    return true;
}

bool writePngRow(png_structp png, const std::uint8_t* row) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_row(png, row);
    return true;
}

bool finishPng(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_end(png, info);
    return true;
}

} // namespace

PngWriter::~PngWriter() {
    discardPicture();
}

bool PngWriter::beginDocument(OutputSink&) {
    return true;
}

bool PngWriter::beginPicture(const PagePicture& picture) {
    discardPicture();
    if (pageWritten_)
        return fail("A picture printer prints one page");
    picture_ = picture;
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (png_)
        info_ = png_create_info_struct(png_);
    if (!info_ || !startPng(png_, info_, picture_, &encoded_)) {
        discardPicture();
        return fail("Not enough memory for the picture");
    }
    return true;
}

bool PngWriter::addRow(const std::uint8_t* row) {
    return writePngRow(png_, row) || fail("Not enough memory for the picture");
}

void PngWriter::discardPicture() {
    if (png_)
        png_destroy_write_struct(&png_, &info_);
    png_ = nullptr;
    info_ = nullptr;
    encoded_.clear();
}

bool PngWriter::endPage(OutputSink& out) {
    if (!png_)
        return true; // nothing was printed: there is no picture to write
    bool ok = finishPng(png_, info_) || fail("Not enough memory for the picture");
    ok = ok && (out.write(encoded_) || fail(out.error()));
    discardPicture();
    pageWritten_ = true;
    return ok;
}

bool PngWriter::endDocument(OutputSink&) {
    return true;
}

} // namespace zt
