/*
 * Packs the framebuffer's colour numbers two to a byte, then has libpng write them with the
 * palette to the opened file. A libpng error jumps back past the writing, so cleanup and closing
 * run either way.
 */
#include "platform/toolkit/drawing/png_writer.h"

#include "platform/toolkit/drawing/palette.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zt {

bool writePng(const Framebuffer& screen, const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Rows are packed before libpng is called, so nothing allocated is lost if it jumps back.
    std::vector<std::vector<png_byte>> rows(screen.height(),
                                            std::vector<png_byte>((screen.width() + 1) / 2));
    // The left pixel of each pair takes the high four bits: colours 3 and 10 give 0x3A. An odd
    // width leaves the last low half zero.
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            rows[y][x / 2] |= static_cast<png_byte>((screen.at(x, y) & 15) << (x % 2 ? 0 : 4));
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    volatile bool ok = false;
    // An error inside libpng returns here a second time with a nonzero value, which skips the
    // block and leaves ok false.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, screen.width(), screen.height(), 4, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_color palette[PALETTE_SIZE];
        for (int i = 0; i < PALETTE_SIZE; ++i)
            palette[i] = {VGA_PALETTE[i].r, VGA_PALETTE[i].g, VGA_PALETTE[i].b};
        png_set_PLTE(png, info, palette, PALETTE_SIZE);
        png_write_info(png, info);
        png_write_image(png, pointers.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show only here.
    if (std::fclose(file) != 0)
        ok = false;
    if (!ok)
        error = "cannot write " + path;
    return ok;
}

} // namespace zt
