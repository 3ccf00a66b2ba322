#pragma once

#include "platform/files/file_writing.h"

#include <chrono>
#include <string>

#include <cups/cups.h>

namespace zt {

// One connection to the system's print service: the CUPS server that the user's client
// settings or the environment variable CUPS_SERVER name (a local socket or host:port). While a
// request waits for CUPS's answer, `keepWaiting` is asked every quarter of a second; false
// gives the request up.
class CupsConnection {
  public:
    explicit CupsConnection(KeepWaiting keepWaiting);
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    // The connection; null when CUPS does not answer.
    http_t* http() const { return http_; }

    // Why the last request failed: CUPS's own reason, or that CUPS does not answer (the server
    // named) when there was no connection or no answer in time.
    std::string reason() const;

  private:
    static int onTimeout(http_t* http, void* connection);

    KeepWaiting keepWaiting_;
    http_t* http_ = nullptr;
    bool gaveUp_ = false;
};

// A KeepWaiting that says yes until `limit` from now has passed.
KeepWaiting waitingAtMost(std::chrono::milliseconds limit);

} // namespace zt
