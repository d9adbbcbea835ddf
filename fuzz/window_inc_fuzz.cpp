// window.inc is the program's own file but may be edited by hand or damaged: any bytes must
// read without harm, a placement read must save and read back the same, and placing it on
// any screens must stay within them or be refused.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "app/WindowPlacement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first bytes describe up to two screens; the rest is the file.
    int numbers[8] = {};
    const std::size_t head = std::min(size, sizeof numbers);
    std::memcpy(numbers, data, head);
    const std::string_view bytes = qv::fuzz::Bytes(data + head, size - head);
    const auto file = qv::fuzz::WriteInput("window.inc", bytes);
    const std::optional<qv::WindowPlacement> placement = qv::ReadWindowPlacement(file);
    if (!placement) return 0;
    if (placement->width <= 0 || placement->height <= 0) __builtin_trap();
    const auto again = qv::fuzz::WorkFolder() / "window-again.inc";
    if (!qv::WriteWindowPlacement(again, *placement).empty()) __builtin_trap();
    if (qv::ReadWindowPlacement(again) != placement) __builtin_trap();

    const std::vector<qv::ScreenArea> screens = {{numbers[0], numbers[1], numbers[2], numbers[3]},
                                                 {numbers[4], numbers[5], numbers[6], numbers[7]}};
    const auto placed = qv::UsablePlacement(*placement, screens, 400, 300);
    if (placed && (placed->left != placement->left || placed->top != placement->top ||
                   placed->width < 400 || placed->height < 300))
        __builtin_trap();
    return 0;
}
