#pragma once
// The help page that ships with the program, for installations without a vendor host.

#include <QString>

#include <filesystem>

namespace quillora {

// The file name of the help page in the data folder.
inline constexpr const char *HelpPageFileName = "QuilloraHelp.html";

// The page's HTML as carried inside the program.
QString HelpPageHtml();

// Writes the help page into dataFolder when it is missing or differs from the carried one
// (atomically) and opens it in the browser; a failure to write is shown as an error.
void OpenHelpPage(const std::filesystem::path &dataFolder);

} // namespace quillora
