#pragma once
// The power-word file: the four ways of reading it, the save and the one-word append. Every write
// replaces the whole file atomically; a file that cannot be read or written throws QuilloraError
// with the system's reason and leaves the old file as it was.

#include "common/Codecs.h"
#include "common/Text.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// Largest power-word file read (the built-in list is about 18 KB); a larger one is refused with
// "File too large" instead of exhausting memory.
inline constexpr std::uint64_t kMaxPowerWordsFileBytes = 64ull << 20;

// The lines read for editing and how they were stored.
struct PowerWordLines {
    std::vector<Text> lines;
    TextEncoding encoding = TextEncoding::Windows1252;
    bool hadByteOrderMark = false;
    bool fromResetList = false; // the file was missing and the reset list stood in
};

// True when nothing exists at path (a dangling link counts as missing); false for an existing path
// and for one whose state cannot be examined (the following read then reports why).
bool IsMissingPowerWordsFile(const std::filesystem::path &path);

// The one rule by which every reader decodes the power-word file: a UTF-8 or UTF-16 byte-order
// mark selects that encoding and is removed; otherwise bytes that are valid UTF-8 and hold a
// non-ASCII byte are UTF-8; otherwise Windows-1252. Every file the program writes reads back as
// written.
DecodedText DecodePowerWordsFile(std::string_view bytes);

// Read for editing: the file's lines (decoded by DecodePowerWordsFile), untrimmed, blank lines and duplicates kept; the
// reset list when the file is missing. The file is not created.
PowerWordLines ReadPowerWordsForEditing(const std::filesystem::path &path);

// Read for the editor panel: the file's lines decoded as for editing, trimmed, blank ones
// skipped, duplicates kept; empty when the file is missing.
std::vector<Text> ReadPowerWordsForEditorPanel(const std::filesystem::path &path);

// Read for scoring: the file's raw bytes, which the scorer decodes by DecodePowerWordsFile.
// Throws when the file is missing or unreadable; there is no fallback list.
std::string ReadPowerWordsBytesForScoring(const std::filesystem::path &path);

// The bytes of a list as written: each entry followed by CR LF, in Windows-1252 without a mark
// when it holds every entry; otherwise UTF-8 after its byte-order mark, so that no character is
// lost.
std::string PowerWordsFileBytes(const std::vector<Text> &entries);
std::string PowerWordsFileBytes(std::span<const TextView> entries);

// Save: replaces the file by entries in the given order, encoded as PowerWordsFileBytes.
void SavePowerWords(const std::filesystem::path &path, const std::vector<Text> &entries);

// Append one word: reads for editing; when a line equals word with letter case ignored nothing is
// written and false is returned; otherwise word becomes the last line and the list is written back
// in the encoding it was read in (its byte-order mark again); a Windows-1252 file, or the reset
// list standing in for a missing one, is written as PowerWordsFileBytes writes. Returns true when
// the file was written.
bool AppendPowerWord(const std::filesystem::path &path, TextView word);

// The lines of a word list the user imports: decoded by the one rule for a user's text file
// (DecodeTextFile), untrimmed, blank lines kept. Throws QuilloraError with the system's reason when
// the file cannot be read or is larger than kMaxPowerWordsFileBytes.
std::vector<Text> ReadWordListFile(const std::filesystem::path &path);

// Export: writes entries to exportPath and to the power-word file, both as SavePowerWords writes
// them. Both files are prepared in full before either is replaced; should the second replacement
// fail, the first file is put back as it was. Throws QuilloraError with the system's reason.
void ExportPowerWords(const std::filesystem::path &exportPath, const std::filesystem::path &powerWordsPath,
                      const std::vector<Text> &entries);

// Counts every write of a power-word file made by this program; caches of the list compare it.
std::uint64_t PowerWordsWriteGeneration();

// Writes bytes to path atomically and advances the write generation.
void WritePowerWordsFileBytes(const std::filesystem::path &path, std::string_view bytes);

} // namespace quillora
