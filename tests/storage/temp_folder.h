// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends. Paths are UTF-8, as the file
// systems of the program take them.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/os/file_system.h"

namespace dormivo::test {

// A path in UTF-8 for the standard library (which on Windows would read a
// plain string in the ANSI code page).
inline std::filesystem::path Utf8Path(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// A folder name part with Chinese characters and blanks, for the tests that
// paths must not trouble.
inline constexpr const char* kAwkwardName = " 用户 设置";

class TempFolder {
public:
    // suffix: appended to the folder's name (e.g. kAwkwardName).
    explicit TempFolder(const std::string& suffix = "") {
        static std::atomic<unsigned> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "dormivo-";
        name += info ? info->name() : "test";
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterized test names
        }
        // Unique across the test processes ctest runs side by side.
        static const unsigned processTag = std::random_device{}();
        path_ = std::filesystem::temp_directory_path() /
                Utf8Path(name + "-" + std::to_string(processTag) + "-" + std::to_string(counter++) +
                         suffix);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder without a trailing separator, or a path inside it.
    std::string Path() const {
        const std::u8string utf8 = path_.u8string();
        return std::string(utf8.begin(), utf8.end());
    }
    std::string Path(const std::string& relative) const {
        return Path() + os::kPathDelim + relative;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(Utf8Path(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace dormivo::test
