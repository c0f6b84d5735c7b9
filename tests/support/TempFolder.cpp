/*
 * Creates a uniquely named folder with mkdtemp and deletes its whole tree on destruction, ignoring
 * failures there.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <iterator>
#include <string>

namespace quillora::test {

TempFolder::TempFolder()
{
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and path_ is taken from it
    // only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillora-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // Filesystem calls given an error_code report failure through it instead of throwing, which a
    // destructor must not do.
    std::error_code ec;
    // Folders a test made read-only must be writable again before they can be emptied.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::size_t TempFolder::EntryCount() const
{
    return std::size_t(std::distance(std::filesystem::directory_iterator(path_), {}));
}

} // namespace quillora::test
