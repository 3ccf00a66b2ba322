#pragma once

// An X server without a screen (Xvfb) for the tests of the real window: started on a display
// number of its own choosing, its screen kept in a file (XWD format) that the test reads to see
// exactly what the window shows. The pointer is not drawn. Every wait is bounded.

#include "tests/support/screenshot_image.h"
#include "tests/support/shell_command.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace zt::test {

class XvfbServer {
  public:
    // A server with one screen of width x height pixels, its file in `folder`.
    XvfbServer(const std::string& folder, int width, int height) : folder_(folder) {
        int number[2];
        if (::pipe(number) != 0) {
            problem_ = "no pipe for the display number";
            return;
        }
        // The pipe's writing end is the server's descriptor 3 (the shell moves it there).
        pid_ = startShellCommand("Xvfb -displayfd 3 -screen 0 " + std::to_string(width) + "x" +
                                 std::to_string(height) + "x24 -fbdir '" + folder +
                                 "' -nocursor -nolisten tcp 3>&" + std::to_string(number[1]) +
                                 " 2>'" + folder + "/xvfb.err'");
        ::close(number[1]);
        if (pid_ < 0)
            problem_ = "cannot start Xvfb";
        else if (!readDisplayNumber(number[0]))
            problem_ = "Xvfb named no display within " + std::to_string(START_S) +
                       " s (is it installed? tools/install-deps.sh --tests): " +
                       readAll(folder + "/xvfb.err");
        ::close(number[0]);
    }
    ~XvfbServer() {
        if (pid_ > 0)
            endChild(pid_, SIGTERM, std::chrono::seconds(STOP_S));
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", empty when the server did not start (problem() says why).
    const std::string& display() const { return display_; }
    const std::string& problem() const { return problem_; }

    // The screen as it is now; nothing when its file cannot be read as a 24-bit XWD image.
    std::optional<ScreenshotImage> screen() const {
        const std::string bytes = readAll(folder_ + "/Xvfb_screen0");
        constexpr std::size_t HEADER_FIELDS = 25;
        if (bytes.size() < HEADER_FIELDS * 4)
            return std::nullopt;
        auto field = [&](std::size_t i) { return bigEndian32(bytes, i * 4); };
        const std::uint32_t headerSize = field(0), width = field(4), height = field(5);
        const std::uint32_t byteOrder = field(7), bitsPerPixel = field(11),
                            bytesPerLine = field(12);
        const std::uint32_t colourCount = field(19);
        const std::size_t pixels = headerSize + colourCount * 12;
        if (bitsPerPixel != 32 || pixels + std::size_t{bytesPerLine} * height > bytes.size())
            return std::nullopt;
        ScreenshotImage image;
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x) {
                const std::size_t at = pixels + std::size_t{y} * bytesPerLine + x * 4;
                const std::uint32_t value =
                    byteOrder == 0 ? littleEndian32(bytes, at) : bigEndian32(bytes, at);
                image.rgb.push_back(value & 0xFFFFFF);
            }
        return image;
    }

  private:
    static constexpr int START_S = 30;
    static constexpr int STOP_S = 10;

    static std::uint32_t bigEndian32(const std::string& b, std::size_t at) {
        return (std::uint32_t{static_cast<unsigned char>(b[at])} << 24) |
               (std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 16) |
               (std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 8) |
               std::uint32_t{static_cast<unsigned char>(b[at + 3])};
    }
    static std::uint32_t littleEndian32(const std::string& b, std::size_t at) {
        return (std::uint32_t{static_cast<unsigned char>(b[at + 3])} << 24) |
               (std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 16) |
               (std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 8) |
               std::uint32_t{static_cast<unsigned char>(b[at])};
    }
    static std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The server writes its display number and a newline once it accepts clients.
    bool readDisplayNumber(int fd) {
        std::string number;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(START_S);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char c;
            if (::read(fd, &c, 1) != 1)
                return false;
            if (c == '\n') {
                display_ = ":" + number;
                return !number.empty();
            }
            number += c;
        }
        return false;
    }

    std::string folder_;
    pid_t pid_ = -1;
    std::string display_;
    std::string problem_;
};

} // namespace zt::test
