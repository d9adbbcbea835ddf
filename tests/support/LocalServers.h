#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qv::test {

// A free TCP port on 127.0.0.1 (the kernel's choice, released again for the server to take).
int FreePort();

// A server process started by a test and stopped (SIGKILL, reaped) when the object goes.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts argv and waits until 127.0.0.1:port accepts connections (at most 10 s).
    bool Start(const std::vector<std::string>& argv, int port);
    void Stop();
    bool Running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// nginx on 127.0.0.1 at a free port (non-daemon, own config, pid, temp and log paths under
// work) serving root with autoindex; Base() is its address without a scheme. /private/ needs
// user "rom" with password "s3cret"; /moved/ redirects to /roms/; /loop/ redirects to itself;
// /to-http/ redirects to /private/ on plain http; an https server on a second port uses a
// certificate made here, whose authority file is CaFile(). Requests() are the lines of its
// access log.
class NginxServer {
public:
    NginxServer(const std::filesystem::path& root, const std::filesystem::path& work);
    bool Ok() const { return process_.Running(); }
    std::string Base() const { return "127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string HttpsBase() const { return "https://localhost:" + std::to_string(tlsPort_) + "/"; }
    std::filesystem::path CaFile() const { return work_ / "cert.pem"; }
    std::vector<std::string> Requests() const;

private:
    std::filesystem::path work_;
    int port_ = FreePort();
    int tlsPort_ = FreePort();
    ServerProcess process_;
};

// hostile_server.py (beside this file) on two free ports of 127.0.0.1: answers that break
// the rules on purpose, and a log of every request with its Authorization header.
class HostileServer {
public:
    explicit HostileServer(const std::filesystem::path& work);
    bool Ok() const { return process_.Running(); }
    // Addresses without a scheme, ending in "/".
    std::string Base() const { return "127.0.0.1:" + std::to_string(port_) + "/"; }
    int SecondPort() const { return secondPort_; }
    // The request lines logged so far: "PORT METHOD PATH AUTH" (AUTH "-" when none came).
    std::vector<std::string> Requests() const;

private:
    std::filesystem::path log_;
    int port_ = FreePort();
    int secondPort_ = FreePort();
    ServerProcess process_;
};

// Runs a command (no shell) to its end and returns its wait status (the benchmarks use it too).
int RunCommand(const std::vector<std::string>& argv);

}  // namespace qv::test
