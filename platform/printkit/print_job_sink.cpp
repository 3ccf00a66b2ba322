#include "platform/printkit/print_job_sink.h"

#include "platform/printkit/cups_connection.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace zt {

namespace {

// CUPS answers a lookup or a cancel at once; one that takes longer is taken for a CUPS that does
// not run.
constexpr std::chrono::milliseconds ANSWER_WAIT{1500};
constexpr std::size_t SEND_CHUNK = 64 * 1024;

// A destination's name and instance ("name/instance"), the instance empty when none is given.
std::pair<std::string, std::string> splitInstance(const std::string& destination) {
    const auto slash = destination.find('/');
    if (slash == std::string::npos)
        return {destination, {}};
    return {destination.substr(0, slash), destination.substr(slash + 1)};
}

// Sends the document in the file `fd` from its start; answers 0, the errno of a failed read,
// or -1 when CUPS took no more.
int sendDocument(http_t* http, int fd) {
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    std::vector<char> chunk(SEND_CHUNK);
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : 0;
        if (cupsWriteRequestData(http, chunk.data(), static_cast<std::size_t>(n)) !=
            HTTP_STATUS_CONTINUE)
            return -1;
    }
}

} // namespace

PrintJobSink::~PrintJobSink() {
    discard();
}

bool PrintJobSink::open(Job job) {
    discard();
    job_ = std::move(job);
    begin(job_.port + (job_.destination.empty()
                           ? " (the default CUPS destination)"
                           : " (CUPS destination \"" + job_.destination + "\")"));
    return findDestination() && openSpool();
}

// Asks CUPS for the destination, and keeps its name (the default destination's too), under
// which the job is submitted and which messages give from now on, and its options.
bool PrintJobSink::findDestination() {
    const auto [name, instance] = splitInstance(job_.destination);
    CupsConnection cups(waitingAtMost(ANSWER_WAIT));
    cups_dest_t* found = cups.http()
                             ? cupsGetNamedDest(cups.http(), name.empty() ? nullptr : name.c_str(),
                                                instance.empty() ? nullptr : instance.c_str())
                             : nullptr;
    if (!found) {
        failWith("Cannot print to ", cups.reason());
        return false;
    }
    job_.destination = found->name;
    options_.clear();
    for (int i = 0; i < found->num_options; ++i)
        options_.emplace_back(found->options[i].name, found->options[i].value);
    const std::string shown =
        found->instance ? job_.destination + "/" + found->instance : job_.destination;
    setName(job_.port + " (CUPS destination \"" + shown + "\")");
    cupsFreeDests(1, found);
    return true;
}

// The job's data waits in a file that has no name, so that nothing is left behind whatever
// becomes of the program.
bool PrintJobSink::openSpool() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    std::string path = (ec ? std::filesystem::path("/tmp") : folder) / "zt-print-XXXXXX";
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        failWith("Cannot print to ", errno);
        return false;
    }
    ::unlink(path.c_str());
    attach(fd);
    return true;
}

bool PrintJobSink::close() {
    if (!isOpen())
        return error().empty();
    if (error().empty())
        submit();
    closeDescriptor();
    return error().empty();
}

void PrintJobSink::discard() {
    closeDescriptor();
}

// Creates the job, sends the document, and cancels the job when CUPS did not take all of it. A
// key that stops the print while CUPS takes its time gives the job up too.
bool PrintJobSink::submit() {
    CupsConnection cups(keepWaiting());
    http_t* http = cups.http();
    const char* destination = job_.destination.c_str();
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : options_)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    const int id = http ? cupsCreateJob(http, destination, job_.title.c_str(), count, options) : 0;
    cupsFreeOptions(count, options);
    if (id == 0) {
        failWith("Cannot print to ", cups.reason());
        return false;
    }
    int failure = -1;
    if (cupsStartDocument(http, destination, id, job_.title.c_str(), job_.format.c_str(), 1) ==
        HTTP_STATUS_CONTINUE) {
        failure = sendDocument(http, descriptor());
        // Only a document sent whole is finished, for a finished document is printed.
        if (failure == 0 && cupsFinishDocument(http, destination) > IPP_STATUS_OK_CONFLICTING)
            failure = -1;
    }
    if (failure == 0)
        return true;
    if (failure > 0)
        failWith("Cannot print to ", failure);
    else
        failWith("Cannot print to ", cups.reason());
    // The job's own connection may have been given up in the middle of a request.
    CupsConnection again(waitingAtMost(ANSWER_WAIT));
    if (again.http())
        cupsCancelJob2(again.http(), destination, id, 0);
    return false;
}

} // namespace zt
