#pragma once
// The program's own toolbar pictures, drawn for the desktops whose icon theme lacks a conventional
// one: each is distinct in shape and colour.

#include <QIcon>

namespace quillora {

enum class ToolPicture { Exit, About, Help, PowerWords, Stop };

// The picture drawn at the usual toolbar sizes, with a paler form for a disabled button.
QIcon DrawnToolIcon(ToolPicture picture);

// The desktop theme's icon named themeName, else the drawn picture.
QIcon ThemedToolIcon(const char *themeName, ToolPicture fallback);

} // namespace quillora
