#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace qv {

// A program started with an argument list (never a shell) whose standard output is read as it
// is printed, while its standard error is kept for the error message. One run per object.
class ProcessStream {
public:
    enum class ReadStatus { Data, Idle, End, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Failed;
        std::size_t bytes = 0;  // with Data
    };

    virtual ~ProcessStream() = default;
    // False when the program could not be started (see StartError()).
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // Up to size bytes of standard output. Idle when nothing came within timeoutMs, so a
    // caller can keep its window painted and notice a Cancel; End once the output is closed.
    virtual ReadResult Read(char* buffer, std::size_t size, int timeoutMs) = 0;
    // Ends the program early (cancel); Wait still reaps it.
    virtual void Stop() = 0;
    // Waits for the end. The exit code, or -1 when it ended by a signal or never started.
    virtual int Wait() = 0;
    // The last part of what the program wrote to its standard error.
    virtual std::string ErrorOutput() const = 0;
    virtual std::string StartError() const = 0;
};

}  // namespace qv
