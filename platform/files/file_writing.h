#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace zt {

// Asked again and again while a device opened without blocking takes nothing; false gives up.
using KeepWaiting = std::function<bool()>;

// Writes all of `bytes` to the open file `fd`, riding out short writes and interrupted calls.
// On a descriptor that does not block, a full device is waited for in short steps, asking
// `keepWaiting` (when given) between them, so a reader that never reads cannot hold the caller
// beyond its say. Answers 0, or the errno of the failure (EIO for a write that took nothing,
// ECANCELED when `keepWaiting` gave up).
int writeAll(int fd, std::string_view bytes, const KeepWaiting& keepWaiting = {});

// The permissions a file created with 0666 gets under the process's file creation mask.
mode_t newFileMode();

// Replaces the file at `path` with `text`: the text goes to a new file that mkstemp makes
// beside it under a name no one else holds (so a link planted under a guessable name is never
// written through), and that file is renamed over the old one once it is all on disk, so a
// failure half-way leaves the old file whole. A path that is a symbolic link replaces the file
// it names. The new file keeps the old one's permissions; a file that did not exist gets
// those of any new file (0666 less the umask). Answers the reason on failure, empty on
// success.
std::string replaceFile(const std::string& path, std::string_view text);

} // namespace zt
