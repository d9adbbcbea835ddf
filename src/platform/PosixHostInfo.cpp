/*
 * Reads the machine's host name and resolves it to its first IPv4 address. Each failure is
 * reported to the user through the prompt, when there is one, and the method then returns an empty
 * string. ReadHostName and TrimmedSpaces prepare the name, while DottedAddress and SocketErrorText
 * format the results.
 */
#include "platform/PosixHostInfo.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qv {

namespace {

constexpr std::size_t kHostNameBuffer = 256;

// The host name, or false with errno set.
bool ReadHostName(std::string& name) {
    // One byte more than gethostname is given, so a name that fills the whole buffer without a
    // terminator is still ended by the assignment below.
    char buffer[kHostNameBuffer + 1] = {};
    if (::gethostname(buffer, kHostNameBuffer) != 0) return false;
    buffer[kHostNameBuffer] = '\0';
    name = buffer;
    return true;
}

std::string TrimmedSpaces(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Trims spaces at both ends only: for " host ", first is 1 and last is 4, which gives
    // substr(1, 4).
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string DottedAddress(const unsigned char* bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) text += '.';
        // Each byte is cast so it prints as a number; {192,168,1,5} gives 192.168.1.5.
        text += std::to_string(static_cast<unsigned>(bytes[i]));
    }
    return text;
}

std::string SocketErrorText(int number) {
    // The space comes first only for non-negative numbers, so the callers' text reads "(error 13)"
    // or "(error-1)".
    return (number >= 0 ? " " : "") + std::to_string(number);
}

void PosixHostInfo::Show(const std::string& text) {
    if (prompt_) prompt_->Ask("", text, PromptButtons::Ok, PromptIcon::None);
}

std::string PosixHostInfo::GetLocalIP() {
    std::string name;
    if (!ReadHostName(name)) {
        Show("The host name could not be read (error" + SocketErrorText(errno) + ").");
        return "";
    }
    addrinfo hints{};
    // Only IPv4 answers are requested, and the loop below still checks each entry's family.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    const std::string trimmed = TrimmedSpaces(name);
    if (::getaddrinfo(trimmed.c_str(), nullptr, &hints, &found) != 0 || !found) {
        Show("The host name " + trimmed + " has no address here.");
        return "";
    }
    std::string address;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || !entry->ai_addr) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        unsigned char bytes[4];
        std::memcpy(bytes, &in->sin_addr.s_addr, sizeof bytes);  // network order = dotted order
        address = DottedAddress(bytes, sizeof bytes);
        break;
    }
    ::freeaddrinfo(found);
    if (address.empty()) Show("The host name " + trimmed + " has no IPv4 address here.");
    return address;
}

std::string PosixHostInfo::GetLocalHostName() {
    std::string name;
    if (!ReadHostName(name)) {
        Show("The host name could not be read (error" + SocketErrorText(errno) + ").");
        return "";
    }
    return name;
}

}  // namespace qv
