#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include <filesystem>

namespace quillora::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    const std::filesystem::path &path() const { return path_; }
    // Number of entries directly inside the folder.
    std::size_t EntryCount() const;

private:
    std::filesystem::path path_;
};

} // namespace quillora::testing
