#pragma once

#include "platform/printkit/output_sink.h"

#include <string>
#include <utility>
#include <vector>

namespace zt {

// Printer data for a destination of the system's print service (CUPS), handed over as one job.
// The destination is looked up when the output opens, so that a CUPS that does not answer, or
// a destination it does not know, is told before the page is drawn. The data gathers in an
// unnamed temporary file and goes to CUPS whole, as one job with its title and document
// format and the destination's options (the user's own, from lpoptions, included), only when the
// output closes: a print stopped or failed before then never reaches CUPS, and a job that
// fails on its way is cancelled there.
class PrintJobSink final : public OutputSink {
  public:
    struct Job {
        std::string port;        // the printer port the user chose, "LPT1" or "LPT2"
        std::string destination; // a CUPS destination, "name" or "name/instance"; empty: the
                                 // user's default one
        std::string title;       // the job's title
        std::string format;      // the document's MIME type
    };

    PrintJobSink() = default;
    ~PrintJobSink() override;

    // Finds the destination and opens the temporary file; on failure answers false and error()
    // names the port, the destination and CUPS's reason.
    [[nodiscard]] bool open(Job job);

    // Submits the job; answers false, with the reason, when CUPS did not take it whole.
    bool close() override;
    void discard() override;

  private:
    bool findDestination();
    bool openSpool();
    bool submit();

    Job job_;
    // The options of the destination as CUPS and the user set them, given to the job as lp
    // gives them.
    std::vector<std::pair<std::string, std::string>> options_;
};

} // namespace zt
