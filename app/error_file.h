#pragma once

#include <string>

namespace zt {

// The name of the file that holds a run's standard error stream.
constexpr const char* ERROR_FILE_NAME = "ZT.ERR";

// The standard error stream of a run, redirected to a new, empty ZT.ERR for the whole run, so
// that whatever the program or a library writes there is kept for the user. At the end the
// file is kept only when something was written to it.
class ErrorFile {
  public:
    explicit ErrorFile(std::string folder = ".");
    ~ErrorFile();
    ErrorFile(const ErrorFile&) = delete;
    ErrorFile& operator=(const ErrorFile&) = delete;

    // Sends the standard error stream to a new, empty ZT.ERR; answers false (the stream left as
    // it was) when the file cannot be created.
    bool open();
    bool isOpen() const { return savedStderr_ >= 0; }

    // Ends the redirection (the stream goes back where it went before) and removes ZT.ERR when
    // it is empty or missing. Answers true when the file holds messages and stays.
    bool closeAndCheck();

    std::string path() const;

  private:
    std::string folder_;
    int savedStderr_ = -1;
};

} // namespace zt
