#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace zt::test {

// A screenshot read back as RGB pixels, for comparing what the program showed.
struct ScreenshotImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb; // 0xRRGGBB, row by row

    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
    // Whether a rectangle (inclusive edges) is the same in both images.
    bool sameArea(const ScreenshotImage& other, int left, int top, int right, int bottom,
                  int dx = 0, int dy = 0) const {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (at(x, y) != other.at(x + dx, y + dy))
                    return false;
        return true;
    }
    bool operator==(const ScreenshotImage&) const = default;
};

// Reads a PNG file of any colour type as 8-bit RGB; nothing when it cannot be read.
inline std::optional<ScreenshotImage> readScreenshot(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    ScreenshotImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height);
    for (std::size_t i = 0; i < out.rgb.size(); ++i)
        out.rgb[i] = (bytes[3 * i] << 16) | (bytes[3 * i + 1] << 8) | bytes[3 * i + 2];
    return out;
}

} // namespace zt::test
