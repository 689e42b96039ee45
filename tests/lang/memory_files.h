// Files and folders in memory, with a record of the files looked for.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/os/file_system.h"

namespace dormivo::test {

class MemoryFiles : public os::FileSystem {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    // Every path FileExists was asked about, in order.
    std::vector<std::string> lookedFor;

    bool DirectoryExists(const std::string& path) override { return folders.contains(path); }
    std::uint32_t MakeDirectory(const std::string& path) override {
        folders.insert(path);
        return os::kErrorSuccess;
    }
    bool FileExists(const std::string& path) override {
        lookedFor.push_back(path);
        return files.contains(path);
    }
    bool RemoveFile(const std::string& path) override { return files.erase(path) > 0; }
    os::ReadStatus ReadFileBytes(const std::string& path, std::string& bytes) override {
        const auto found = files.find(path);
        if (found == files.end()) return os::ReadStatus::NotFound;
        bytes = found->second;
        return os::ReadStatus::Ok;
    }
    bool WriteFileAtomically(const std::string& path, std::string_view bytes) override {
        files[path] = std::string(bytes);
        return true;
    }
};

// A path made of parts joined by the platform's separator, from the root.
inline std::string RootedPath(std::initializer_list<const char*> parts) {
    std::string path;
    for (const char* part : parts) path += os::kPathDelim + std::string(part);
    return path;
}

}  // namespace dormivo::test
