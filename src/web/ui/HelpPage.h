#pragma once
// The help page that ships with the program, for installations without a vendor host.

#include <QString>

namespace quillora {

// The page's HTML as carried inside the program.
QString HelpPageHtml();

} // namespace quillora
