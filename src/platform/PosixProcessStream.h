#pragma once
#include <sys/types.h>

#include "platform/ProcessStream.h"

namespace qv {

// ProcessStream with posix_spawn and two pipes; poll() serves both, so a program that writes
// much to its standard error never blocks while we wait for its standard output.
class PosixProcessStream final : public ProcessStream {
public:
    PosixProcessStream() = default;
    ~PosixProcessStream() override;
    PosixProcessStream(const PosixProcessStream&) = delete;
    PosixProcessStream& operator=(const PosixProcessStream&) = delete;

    bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
    ReadResult Read(char* buffer, std::size_t size, int timeoutMs) override;
    void Stop() override;
    int Wait() override;
    std::string ErrorOutput() const override { return errors_; }
    std::string StartError() const override { return startError_; }
    // The program's process id, which is also its process group; 0 before a start.
    pid_t Pid() const { return pid_; }

private:
    void DrainErrors();
    void CloseFds();

    pid_t pid_ = 0;
    int out_ = -1, err_ = -1;
    bool reaped_ = false;
    int exitCode_ = -1;
    std::string errors_, startError_;
};

}  // namespace qv
