#pragma once

// What the fuzz targets share: a scratch folder of the process's own for the files a reader
// wants on disk, and a check that ends the run with a message the fuzzer keeps.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace zt::fuzz {

// A folder made once per process under the temporary folder; left behind on purpose when a run
// crashes, so the file that did it can be looked at.
inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zt-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}

// Writes `bytes` to `name` in the scratch folder and answers the file's path.
inline std::string scratchFile(const std::string& name, std::string_view bytes) {
    const std::string path = scratchFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::abort();
    return path;
}

// An oracle that does not hold: said, then a crash the fuzzer records with its input.
[[noreturn]] inline void broken(const std::string& what) {
    std::fprintf(stderr, "oracle broken: %s\n", what.c_str());
    std::abort();
}

inline void expect(bool holds, const std::string& what) {
    if (!holds)
        broken(what);
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace zt::fuzz
