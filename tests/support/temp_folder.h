#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace zt::test {

// A fresh folder of its own for one test, removed with everything in it at the end. Tests run
// in parallel, so no two of them ever share a path.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zt-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot create a temporary folder";
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // Writes `text` byte for byte to `name` inside the folder and answers its path.
    std::string write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream out(path_ / name, std::ios::binary);
        out << text;
        return file(name);
    }

    // Writes `before`, then a hole of `holeBytes` zero bytes that takes no room on the disk (the
    // file is sparse), then `after`; answers its path.
    std::string writeWithHole(const std::string& name, const std::string& before,
                              std::uintmax_t holeBytes, const std::string& after) const {
        write(name, before);
        std::filesystem::resize_file(path_ / name, before.size() + holeBytes);
        std::ofstream(path_ / name, std::ios::binary | std::ios::app) << after;
        return file(name);
    }

    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path path_;
};

// Makes `folder` the current directory for the life of the guard. The program looks for its
// files in the current directory, so tests of that behaviour must move there; each test runs
// in a process of its own under CTest, and the guard puts the old directory back for runs of
// the whole binary.
class InFolder {
  public:
    explicit InFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    std::filesystem::path old_;
};

// Sets an environment variable for the life of the guard.
class EnvVar {
  public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace zt::test
