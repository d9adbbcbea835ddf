#pragma once
#include <sys/types.h>

#include "platform/PosixProcessStream.h"

namespace qv {

// Ctrl+C (SIGINT), SIGTERM and a closed terminal (SIGHUP) while quorvane-library runs. The
// emulator runs in a process group of its own, so the terminal's Ctrl+C never reaches it: the
// handler ends that group itself, and the build, which sees the signal, writes nothing.
namespace stop_signals {

void Install();
// 0, or the first of these signals that came.
int Received();
// The process group the handler ends; 0 for none.
void WatchGroup(pid_t group);

}  // namespace stop_signals

// The emulator's run, with its process group watched by the handler while it lives.
class WatchedProcessStream final : public ProcessStream {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
    ReadResult Read(char* buffer, std::size_t size, int timeoutMs) override {
        return inner_.Read(buffer, size, timeoutMs);
    }
    void Stop() override { inner_.Stop(); }
    int Wait() override;
    std::string ErrorOutput() const override { return inner_.ErrorOutput(); }
    std::string StartError() const override { return inner_.StartError(); }

private:
    PosixProcessStream inner_;
};

}  // namespace qv
