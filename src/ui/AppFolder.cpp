/*
 * Picks the program's data folder and creates its logs subfolder. A non-empty first argument wins,
 * then the XDG data folder, then .local/share under home.
 */
#include "ui/AppFolder.h"

namespace qv {

std::filesystem::path ApplicationFolder(const char* quorvaneHome, const char* xdgDataHome,
                                        const std::string& homeFolder) {
    if (quorvaneHome && *quorvaneHome) return std::filesystem::path(quorvaneHome);
    if (xdgDataHome && *xdgDataHome) return std::filesystem::path(xdgDataHome) / "quorvane";
    return std::filesystem::path(homeFolder) / ".local" / "share" / "quorvane";
}

bool PrepareApplicationFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // Failures go into error rather than throwing; the result tells whether logs exists
    // afterwards, including when it already existed.
    std::filesystem::create_directories(folder / "logs", error);
    return std::filesystem::is_directory(folder / "logs", error);
}

}  // namespace qv
