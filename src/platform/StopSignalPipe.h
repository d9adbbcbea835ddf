#pragma once
#include <string>

namespace qv {

// SIGTERM (logout, shutdown), SIGHUP (a closed terminal) and SIGINT (Ctrl+C) arrive as a byte
// on a pipe, so the window's event loop can end the program as Quit does, with the user's
// records saved, instead of the process dying with a session's plays, ratings and notes.
namespace stop_signal_pipe {

// The handlers, once; false when no pipe could be made (the signals then end the program as
// before). A signal ignored by whoever started us stays ignored.
bool Install();
// Readable when a signal came; -1 before Install.
int ReadFd();
// The signal that came (its byte is read), or 0.
int Take();
// "SIGTERM", "SIGHUP", "SIGINT" (also for the library command's own stop messages).
std::string Name(int number);

}  // namespace stop_signal_pipe
}  // namespace qv
