#pragma once

// Reading printed pages back for the printer kit's tests: the pages are rendered by tools no
// one here wrote (Ghostscript, pdftoppm) or read by the PNG library, and compared dot by dot.

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace zt::test {

// A rendered page: `channels` bytes a dot (1 grey, 3 RGB, 4 CMYK), rows top first.
struct Raster {
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> data;

    const std::uint8_t* at(int x, int y) const {
        return &data[(static_cast<std::size_t>(y) * width + x) * channels];
    }
};

// Runs a program with its arguments, no shell, its output discarded; answers its exit status.
inline int runTool(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The next number of a Netpbm header, past blanks and comments.
inline int netpbmNumber(std::istream& in) {
    while (in && std::isspace(in.peek()))
        in.get();
    while (in && in.peek() == '#') {
        in.ignore(1 << 20, '\n');
        while (in && std::isspace(in.peek()))
            in.get();
    }
    int n = 0;
    in >> n;
    return n;
}

// Reads a binary PGM (P5), PPM (P6) or PAM (P7) file of 8-bit samples.
inline std::optional<Raster> readNetpbm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    in >> magic;
    Raster r;
    if (magic == "P5" || magic == "P6") {
        r.width = netpbmNumber(in);
        r.height = netpbmNumber(in);
        netpbmNumber(in); // the largest sample value, 255
        r.channels = magic == "P5" ? 1 : 3;
    } else if (magic == "P7") {
        for (std::string key; in >> key && key != "ENDHDR";) {
            std::string value;
            in >> value;
            if (key == "WIDTH")
                r.width = std::stoi(value);
            else if (key == "HEIGHT")
                r.height = std::stoi(value);
            else if (key == "DEPTH")
                r.channels = std::stoi(value);
        }
    } else {
        return std::nullopt;
    }
    in.get(); // the single white-space byte before the samples
    r.data.resize(static_cast<std::size_t>(r.width) * r.height * r.channels);
    in.read(reinterpret_cast<char*>(r.data.data()), static_cast<std::streamsize>(r.data.size()));
    if (!in || r.width <= 0)
        return std::nullopt;
    return r;
}

// Reads a PNG file as RGB through the PNG library.
inline std::optional<Raster> readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    Raster r{static_cast<int>(image.width), static_cast<int>(image.height), 3, {}};
    r.data.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, r.data.data(), 0, nullptr))
        return std::nullopt;
    return r;
}

} // namespace zt::test
