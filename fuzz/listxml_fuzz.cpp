// The emulator's -listxml output arrives from a pipe in pieces of any size: any bytes must be
// read without harm, and where the pieces split must not change what is read.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "library/ListXmlReader.h"

namespace {

std::string Read(std::string_view bytes, std::size_t split) {
    std::string machines;
    qv::ListXmlReader reader([&](const qv::ListedMachine& m) {
        machines += m.name + "|" + m.description + "|" + m.year + "|" + m.manufacturer + "|" +
                    m.cloneOf + "|" + m.emulation + "|" + m.status + "\n";
    });
    const bool fed = reader.Feed(bytes.data(), split) &&
                     reader.Feed(bytes.data() + split, bytes.size() - split);
    const bool finished = fed && reader.Finish();
    return machines + (finished ? "ok " : "bad ") + reader.Build();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view bytes = qv::fuzz::Bytes(data + 1, size - 1);
    const std::size_t split = bytes.size() * data[0] / 255;
    if (Read(bytes, split) != Read(bytes, bytes.size())) __builtin_trap();
    return 0;
}
