/*
 * Runs real server processes for tests on loopback ports. Spawn launches a program with its output
 * discarded, and ServerProcess waits for the child's port to accept a connection and later kills
 * and reaps it. The two server classes write their files, start through ServerProcess and read
 * their request logs back line by line.
 */
#include "support/LocalServers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

extern char** environ;

namespace qv::test {
namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Makes one connect attempt, so the result is true only if something listens on the port right
// now; the socket is closed either way.
bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(port);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

// The char pointers point into argv's strings, so argv must outlive the call. stdout and stderr go
// to /dev/null, posix_spawnp looks the program up in PATH, and -1 means it could not be started.
pid_t Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

// Returns the raw status from waitpid, to be read with the W* macros, or -1 when the program could
// not be spawned.
int RunCommand(const std::vector<std::string>& argv) {
    int status = -1;
    if (const pid_t pid = Spawn(argv); pid > 0) waitpid(pid, &status, 0);
    return status;
}

// getsockname reads back the port the kernel bound for port 0.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);  // port 0: the kernel picks a free one
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Polls every 20 ms. It succeeds once the port accepts, fails as soon as the child has exited, and
// after 10 seconds it kills the child and fails.
bool ServerProcess::Start(const std::vector<std::string>& argv, int port) {
    pid_ = Spawn(argv);
    if (pid_ <= 0) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        if (Accepts(port)) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // WNOHANG has already reaped the child, so clearing pid_ keeps Stop from signalling it
            // again.
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Stop();
    return false;
}

void ServerProcess::Stop() {
    // With no child left this returns at once, so the destructor and repeated calls do nothing.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    // The blocking wait reaps the killed child so no zombie remains.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

NginxServer::NginxServer(const std::filesystem::path& root, const std::filesystem::path& work)
    : work_(work) {
    namespace fs = std::filesystem;
    fs::create_directories(work_ / "temp");
    const std::string w = work_.string();
    // Makes a self-signed certificate valid for one day with an unencrypted key; its localhost
    // name matches the host in HttpsBase.
    RunCommand({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost",
                "-keyout", w + "/key.pem", "-out", w + "/cert.pem"});
    // htpasswd line: user "rom", password "s3cret", apr1 hash made by openssl.
    RunCommand({"sh", "-c", "echo \"rom:$(openssl passwd -apr1 s3cret)\" > '" + w + "/htpasswd'"});
    // Relative paths in the configuration resolve against the prefix given with -p.
    std::ofstream conf(w + "/nginx.conf");
    // port_ and tlsPort_ already hold free ports here, because their default member initialisers
    // run before this body. daemon off and master_process off keep serving in the spawned process
    // itself, so killing that pid stops the server.
    conf << "daemon off;\nmaster_process off;\nworker_processes 1;\npid nginx.pid;\nerror_log error.log;\n"
         << "events { worker_connections 64; }\nhttp {\n access_log access.log;\n default_type application/octet-stream;\n"
         << " client_body_temp_path temp/body;\n proxy_temp_path temp/proxy;\n fastcgi_temp_path temp/fcgi;\n"
         << " uwsgi_temp_path temp/uwsgi;\n scgi_temp_path temp/scgi;\n"
         << " server {\n  listen 127.0.0.1:" << port_ << ";\n  listen 127.0.0.1:" << tlsPort_ << " ssl;\n"
         << "  ssl_certificate cert.pem;\n  ssl_certificate_key key.pem;\n  root " << root.string() << ";\n"
         << "  autoindex on;\n  location /private/ { auth_basic \"roms\"; auth_basic_user_file htpasswd; }\n"
         << "  location /moved/ { rewrite ^/moved/(.*)$ /roms/$1 redirect; }\n"
         << "  location /loop/ { return 302 /loop/; }\n"
         << "  location /to-http/ { rewrite ^/to-http/(.*)$ http://127.0.0.1:" << port_
         << "/private/$1 redirect; }\n }\n}\n";
    conf.close();
    // Start waits only on the plain http port.
    process_.Start({"/usr/sbin/nginx", "-c", w + "/nginx.conf", "-p", w, "-e", w + "/error.log"},
                   port_);
}

namespace {
// A missing or unreadable file gives no lines.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

std::vector<std::string> NginxServer::Requests() const { return LinesOf(work_ / "access.log"); }

HostileServer::HostileServer(const std::filesystem::path& work) : log_(work / "requests.log") {
    std::filesystem::create_directories(work);
    // The script gets both ports and the log path as arguments, and readiness is checked on the
    // first port only.
    process_.Start({"python3", HOSTILE_SERVER_SCRIPT, std::to_string(port_), std::to_string(secondPort_),
                    log_.string()},
                   port_);
}

std::vector<std::string> HostileServer::Requests() const { return LinesOf(log_); }

}  // namespace qv::test
