#pragma once

// A CUPS of the test's own: Debian's cupsd, run in a temporary folder that holds all its
// settings, spool and state, listening only on a local socket there, which the program finds
// through CUPS_SERVER; ended when the object goes. Its queues are raw (this CUPS takes them,
// with a warning that they are deprecated): a job's document goes untouched to the queue's
// device, a small backend of the folder's own that keeps each document as a file and writes a
// line for each job, so a test sees exactly what the program submitted.

#include "tests/support/command_output.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zt::test {

class CupsServer {
  public:
    // Starts cupsd and waits up to 20 s for it to answer.
    CupsServer() {
        const std::string root = folder_.path().string();
        for (const char* sub : {"etc", "spool/tmp", "cache", "state", "log", "bin/backend",
                                "bin/filter", "bin/daemon", "jobs"})
            std::filesystem::create_directories(folder_.path() / sub);
        // No policy but "anyone may do anything": only this test reaches the socket.
        folder_.write("etc/cupsd.conf", "Listen " + socket() +
                                            "\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                            "DefaultPolicy test\n<Policy test>\n<Limit All>\n"
                                            "Order allow,deny\nAllow all\n</Limit>\n</Policy>\n"
                                            "<Location />\nOrder allow,deny\nAllow all\n"
                                            "</Location>\n");
        folder_.write("etc/cups-files.conf",
                      "ServerRoot " + root + "/etc\nServerBin " + root + "/bin\nRequestRoot " +
                          root + "/spool\nTempDir " + root + "/spool/tmp\nCacheDir " + root +
                          "/cache\nStateDir " + root + "/state\nErrorLog " + root +
                          "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " + root +
                          "/log/page_log\n");
        // cupsd starts its backends through its own helper, which stays where Debian put it.
        std::filesystem::create_symlink("/usr/lib/cups/daemon/cups-exec",
                                        folder_.path() / "bin/daemon/cups-exec");
        // keep:PATH keeps job N's document as PATH.N and adds "N<tab>title<tab>format<tab>copies"
        // to PATH.log; without arguments it tells cupsd what it is. Readable by its owner alone,
        // it runs as root, as the test does.
        const std::string backend =
            folder_.write("bin/backend/keep",
                          "#!/bin/sh\n"
                          "[ $# -eq 0 ] && { echo 'direct keep \"Unknown\" \"Keeps jobs\"'; "
                          "exit 0; }\n"
                          "out=${DEVICE_URI#keep:}\n"
                          "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out.$1.part\" "
                          "|| exit 1\n"
                          "mv \"$out.$1.part\" \"$out.$1\"\n"
                          "printf '%s\\t%s\\t%s\\t%s\\n' \"$1\" \"$3\" \"$CONTENT_TYPE\" \"$4\" >> "
                          "\"$out.log\"\n");
        std::filesystem::permissions(backend, std::filesystem::perms::owner_all);
        pid_ = startShellCommand("/usr/sbin/cupsd -f -c '" + root + "/etc/cupsd.conf' -s '" + root +
                                 "/etc/cups-files.conf' >'" + root + "/log/cupsd.out' 2>&1");
        for (int i = 0; pid_ > 0 && i < 200 && !answers(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ~CupsServer() { stop(); }
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // What cupsd said of itself, for a test that fails.
    std::string log() const {
        return folder_.read("log/cupsd.out") + folder_.read("log/error_log");
    }
    // Whether cupsd answers on its socket now.
    bool answers() const { return lpstat("-r").status == 0; }

    std::string socket() const { return folder_.file("cups.sock"); }
    // The environment of a program that prints to this CUPS alone: no printer device names a
    // port, and no settings of the user's own (in ~/.cups) take part.
    std::string environment() const {
        return "env -u ZT_LPT1 -u ZT_LPT2 -u ZT_LPT2_QUEUE -u LPDEST -u PRINTER HOME='" +
               folder_.path().string() + "' CUPS_SERVER='" + socket() + "'";
    }

    // Adds a raw queue, the default destination when `isDefault`, that accepts jobs.
    bool addQueue(const std::string& name, bool isDefault = false) const {
        return admin("lpadmin", "-p " + name + " -v 'keep:" + jobFile(name) + "' -m raw -E") &&
               (!isDefault || admin("lpadmin", "-d " + name));
    }
    // Writes the user's own destination settings (~/.cups/lpoptions of the environment's home).
    void setUserOptions(const std::string& lines) const { folder_.write(".cups/lpoptions", lines); }
    bool removeQueue(const std::string& name) const { return admin("lpadmin", "-x " + name); }
    // Has the queue refuse jobs, giving `reason`.
    bool reject(const std::string& name, const std::string& reason) const {
        return admin("cupsreject", "-r '" + reason + "' " + name);
    }

    // A job a queue printed: the document as CUPS gave it to the printer, in a file, and the
    // job's title, document format and number of copies.
    struct Job {
        std::string document;
        std::string title;
        std::string format;
        std::string copies;
    };
    // The jobs the queue printed, in job order, once there are `count` of them or 20 s have
    // passed.
    std::vector<Job> jobs(const std::string& name, std::size_t count = 0) const {
        std::vector<Job> printed;
        for (int i = 0; i < 200; ++i) {
            printed = printedJobs(name);
            if (printed.size() >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return printed;
    }
    // Every job CUPS holds or held, whatever became of it, as lpstat lists them.
    std::string allJobs() const { return lpstat("-W all -o").output; }

    // Ends cupsd, which takes its socket away.
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGCONT);
            endChild(pid_, SIGTERM, std::chrono::seconds(10));
        }
        pid_ = -1;
    }
    // Holds cupsd still: its socket takes connections, and nothing answers them.
    void pause() const { ::kill(pid_, SIGSTOP); }
    void resume() const { ::kill(pid_, SIGCONT); }

  private:
    std::vector<Job> printedJobs(const std::string& name) const {
        std::vector<Job> printed;
        std::istringstream log(folder_.read("jobs/" + name + ".log"));
        for (std::string id, title, format, copies;
             std::getline(log, id, '\t') && std::getline(log, title, '\t') &&
             std::getline(log, format, '\t') && std::getline(log, copies);)
            printed.push_back({jobFile(name) + "." + id, title, format, copies});
        return printed;
    }
    std::string jobFile(const std::string& name) const { return folder_.file("jobs/" + name); }
    CommandOutput lpstat(const std::string& arguments) const {
        return commandOutput("/usr/bin/lpstat -h '" + socket() + "' " + arguments + " 2>/dev/null");
    }
    // On a loaded machine cupsd now and then turns a connection away while it settles (the
    // tool says "Unable to connect to server"): the command is tried again for a few seconds.
    bool admin(const std::string& tool, const std::string& arguments) const {
        for (int attempt = 0;; ++attempt) {
            const CommandOutput r = commandOutput("/usr/sbin/" + tool + " -h '" + socket() + "' " +
                                                  arguments + " 2>&1");
            if (r.status == 0)
                return true;
            if (attempt == 50 || r.output.find("Unable to connect") == std::string::npos)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    TempFolder folder_;
    pid_t pid_ = -1;
};

} // namespace zt::test
