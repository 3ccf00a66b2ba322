#pragma once

#include "platform/printkit/colour_model.h"
#include "platform/printkit/page_writer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// Encodings the page languages share.

// Appends `bytes` run-length encoded (PostScript's RunLengthDecode form: a length byte 0-127
// before 1-128 literal bytes, 257 - n before a byte repeated n times, 128 the end of data).
void appendRunLength(std::vector<std::uint8_t>& out, const std::uint8_t* bytes, std::size_t count);

// `bytes` in ASCII base-85 with the "~>" end marker, in lines of at most 76 characters of which
// none starts with '%' (a document-structure comment to print spoolers).
std::string ascii85(const std::vector<std::uint8_t>& bytes);

// An indexed colour space over the ink table, as PostScript and PDF both write it:
// [/Indexed /DeviceRGB 15 <...>].
std::string indexedColourSpace(const InkTable& inks);

// A length in printer dots as PostScript points (1/72 inch), in a short decimal text.
std::string points(double dots, int dpi);

// The picture's bottom-left corner on a sheet `paperHeight` inches high, as "x y" in points
// from the sheet's bottom-left corner, where PostScript and PDF both count from.
std::string pictureOrigin(const PagePicture& picture, double paperHeight);

} // namespace zt
