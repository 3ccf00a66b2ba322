/*
 * Points descriptor 2 at a freshly truncated file and later puts the old target back. The saved
 * duplicate of the old descriptor doubles as the open flag, so a repeated open or close returns
 * early.
 */
#include "app/error_file.h"

#include "platform/files/file_search.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace zt {

ErrorFile::ErrorFile(std::string folder) : folder_(std::move(folder)) {}

ErrorFile::~ErrorFile() {
    // The redirection outlives nothing: a file still open at the end is checked as usual.
    if (isOpen())
        closeAndCheck();
}

std::string ErrorFile::path() const {
    return folder_ + "/" + ERROR_FILE_NAME;
}

bool ErrorFile::open() {
    if (isOpen())
        return true;
    const int fd = ::open(path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Text still buffered belongs to the old destination, so it goes out before the descriptor
    // changes.
    std::fflush(stderr);
    std::cerr.flush();
    savedStderr_ = ::dup(STDERR_FILENO);
    if (savedStderr_ < 0 || ::dup2(fd, STDERR_FILENO) < 0) {
        if (savedStderr_ >= 0)
            ::close(savedStderr_);
        // Back to -1, so isOpen() stays false and the destructor does not try to restore anything.
        savedStderr_ = -1;
        ::close(fd);
        std::filesystem::remove(path());
        return false;
    }
    ::close(fd);
    return true;
}

bool ErrorFile::closeAndCheck() {
    if (!isOpen())
        return false;
    // Buffered messages must reach the file before the descriptor goes back, or the size test
    // below would miss them.
    std::fflush(stderr);
    std::cerr.flush();
    ::dup2(savedStderr_, STDERR_FILENO);
    ::close(savedStderr_);
    savedStderr_ = -1;
    if (fileSize(path()) > 0)
        return true;
    std::error_code ignored;
    std::filesystem::remove(path(), ignored);
    return false;
}

} // namespace zt
