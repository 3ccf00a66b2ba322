#pragma once

// A real gpsd fed a capture by gpsfake (Debian's gpsd-clients), listening on a port of its own;
// ended when the object goes.
//
// gpsfake starts writing the capture the moment it starts, and gpsd drops whatever came before a
// client watches; so a test that must see a capture whole from its first sentence lets gpsfake
// prompt for each one (-i) and answers the prompts itself once its client watches.
//
// gpsfake's gpsd takes its devices through a control socket named after gpsfake's process id,
// which stays behind in /tmp when gpsfake ends; a gpsd whose socket's name is taken still
// listens on its port but never gets its device. gpsfake is started from a shell that clears a
// socket left under its own id first, and the socket goes again when the object does.

#include "tools/zt-sim/child_process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zt::test {

// A TCP port nothing listens on now (the system's choice), for a test's own gpsd.
inline std::uint16_t freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Whether something accepts connections on the loopback port.
inline bool listening(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return up;
}

class GpsfakeProcess {
  public:
    enum class Feed {
        LOOPED,  // over and over, at line speed
        PACED,   // over and over, a sentence every `sentenceSeconds`
        STEPPED, // once, each sentence when playOnce says
    };

    GpsfakeProcess(const std::string& capture, std::uint16_t port, Feed feed = Feed::LOOPED,
                   double sentenceSeconds = 0)
        : port_(port) {
        // The shell becomes gpsfake (exec), so the socket it clears is the one gpsfake names.
        std::vector<std::string> args = {
            "sh",      "-c", "rm -f \"" + socketOf("$$") + "\" && exec gpsfake \"$@\"",
            "gpsfake", "-P", std::to_string(port)};
        if (feed == Feed::STEPPED)
            args.insert(args.end(), {"-1", "-i"});
        else
            args.push_back("-q");
        if (feed == Feed::PACED)
            args.insert(args.end(), {"-c", std::to_string(sentenceSeconds)});
        args.push_back(capture);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (feed == Feed::STEPPED)
            connectPrompts(actions);
        // A process group of its own, gpsfake's and its gpsd's, to end them together.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawnp(&pid_, "sh", &actions, &attributes, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        closeFd(childIn_);
        closeFd(childOut_);
    }
    ~GpsfakeProcess() {
        // Ctrl-C to gpsfake's process group, its gpsd included, ends both at once; but a few
        // seconds after a stepped feed's end gpsfake spins and takes no notice of a signal it
        // can catch, and is killed.
        if (pid_ > 0) {
            ::kill(-pid_, SIGINT);
            int status = 0;
            if (!sim::waitForChild(pid_, std::chrono::seconds(2), status)) {
                ::kill(-pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
            ::unlink(controlSocket().c_str());
        }
        closeFd(answers_);
        closeFd(prompts_);
    }
    GpsfakeProcess(const GpsfakeProcess&) = delete;
    GpsfakeProcess& operator=(const GpsfakeProcess&) = delete;

    // Waits up to 20 s for the gpsd to listen.
    bool ready() const {
        for (int i = 0; pid_ > 0 && i < 200; ++i) {
            if (listening(port_))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // A stepped feed: lets gpsfake write the capture to gpsd one sentence at a time to its end,
    // each followed by the pause `pauseAfter` answers then. False when gpsfake stopped asking
    // before the end.
    bool playOnce(const std::function<std::chrono::milliseconds()>& pauseAfter) {
        std::string asked;
        char c = 0;
        while (prompts_ >= 0 && ::read(prompts_, &c, 1) == 1) {
            asked += c;
            if (asked.size() < 2 || asked.compare(asked.size() - 2, 2, "? ") != 0)
                continue;
            const bool end = asked.find("# EOF") != std::string::npos;
            if (::write(answers_, "\n", 1) != 1)
                return false;
            if (end)
                return true;
            asked.clear();
            std::this_thread::sleep_for(pauseAfter());
        }
        return false;
    }

    // Has the gpsd take away (remove) or take again (add) one of its devices, as when the
    // receiver is unplugged from the machine gpsd runs on; answers whether gpsdctl did it.
    bool gpsdctl(const std::string& action, const std::string& device) const {
        const std::string command = "GPSD_SOCKET=" + controlSocket() + " gpsdctl " + action + " '" +
                                    device + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    // Where this gpsfake's gpsd listens for its control commands.
    std::string controlSocket() const { return socketOf(std::to_string(pid_)); }

  private:
    static std::string socketOf(const std::string& pid) { return "/tmp/gpsfake-" + pid + ".sock"; }

    // gpsfake's prompts come on its standard output and its answers go to its standard input.
    void connectPrompts(posix_spawn_file_actions_t& actions) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0)
            return;
        childIn_ = in[0];
        answers_ = in[1];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        prompts_ = out[0];
        childOut_ = out[1];
        posix_spawn_file_actions_adddup2(&actions, childIn_, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, childOut_, STDOUT_FILENO);
        // An answer to a gpsfake that has gone fails instead of ending the test.
        std::signal(SIGPIPE, SIG_IGN);
    }
    static void closeFd(int& fd) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    std::uint16_t port_;
    pid_t pid_ = -1;
    int childIn_ = -1, childOut_ = -1; // the child's ends, closed here once it has them
    int answers_ = -1, prompts_ = -1;
};

} // namespace zt::test
