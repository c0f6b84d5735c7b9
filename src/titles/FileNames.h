#pragma once
// The file-name routines of the save and load commands: forcing an extension and checking one.

#include "common/Text.h"

namespace quillora {

// The warning shown when a file of another kind is chosen; the expected extension follows it.
inline constexpr TextView UnrecognizedFileWarning =
    u"Unrecognized file. You must load a file with the following extention: ";

// path with its file-name part ending in "." + extension: a name without "." gets "." and the
// extension appended; otherwise the name is cut after its first "." ('my.titles.final' -> 'my.csv',
// 'report.' -> 'report.csv'). The folder part ("/" separated) is kept as it is.
Text ForceExtension(TextView path, TextView extension);

// True when the text after the last "." of the trimmed path (the whole trimmed path when it holds
// no ".") equals extension, letter case ignored. The caller shows UnrecognizedFileWarning +
// extension when it is false. The name is spelled as shown on purpose.
bool CheckFileExtention(TextView path, TextView extension);

} // namespace quillora
