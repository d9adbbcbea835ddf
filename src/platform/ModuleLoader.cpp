/*
 * Builds a module's candidate paths from the running executable's own location, then loads the
 * first candidate that exports the wanted entry function, collecting one reason for each candidate
 * that fails.
 */
#include "platform/ModuleLoader.h"

#include <dlfcn.h>

#include <system_error>

namespace qv {
namespace fs = std::filesystem;

std::vector<fs::path> ModulePaths(const char* file) {
    std::error_code error;
    // /proc/self/exe names the running executable, so the paths never depend on the working
    // folder; when it cannot be read, the list is empty.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const fs::path folder = self.parent_path();
    // lexically_normal removes any . and .. steps that the joined module folder brings in.
    return {folder / file, (folder / QUORVANE_MODULE_DIR / file).lexically_normal()};
}

void* LoadModuleEntry(const std::vector<fs::path>& candidates, const char* file,
                      const char* entry, std::string& problem) {
    problem.clear();
    if (candidates.empty()) problem = "no place to look for " + std::string(file);
    for (const fs::path& candidate : candidates) {
        const auto add = [&](const std::string& why) {
            problem += (problem.empty() ? "" : "; ") + why;
        };
        // A relative name would be looked for in the working folder or the library path.
        if (!candidate.is_absolute()) {
            add(candidate.string() + " is not an absolute path");
            continue;
        }
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            add(why ? why : candidate.string() + " does not load");
            continue;
        }
        if (void* address = dlsym(handle, entry)) {
            // On success the reasons from earlier candidates are dropped, and the handle stays
            // open.
            problem.clear();
            return address;
        }
        add(candidate.string() + " has no " + entry);
        // A module is closed again only when it loaded but lacks the entry.
        dlclose(handle);
    }
    return nullptr;
}

}  // namespace qv
