#pragma once

#include "platform/toolkit/drawing/framebuffer.h"

#include <string>

namespace zt {

// Writes the screen as a PNG file with the 16-colour palette (4 bits a pixel), so that it
// decodes to exactly the palette's colours. Answers false with the reason in `error`.
bool writePng(const Framebuffer& screen, const std::string& path, std::string& error);

} // namespace zt
