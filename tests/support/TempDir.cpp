/*
 * Makes a uniquely named folder under the system temporary folder, writes and reads files relative
 * to it, and removes it with all its contents on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qv::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer in place, so pattern then holds the created folder's
    // name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Owner rights are added back first so removal still works after a test took them away. Errors
    // are ignored so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(std::string_view relative, std::string_view bytes) const {
    const auto target = path_ / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return target;
}

std::filesystem::path TempDir::WriteScript(std::string_view relative, std::string_view body) const {
    const auto script = Write(relative, "#!/bin/sh\n" + std::string(body) + "\n");
    // This sets the rights to exactly owner read, write and execute.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

std::string TempDir::Read(std::string_view relative) const { return ReadAll(path_ / relative); }

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace qv::test
