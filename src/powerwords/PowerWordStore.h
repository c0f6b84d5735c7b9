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

// Read for editing: the file's lines (a UTF-8 or UTF-16 mark selects that encoding, else
// Windows-1252), untrimmed, blank lines and duplicates kept; the reset list when the file is
// missing. The file is not created.
PowerWordLines ReadPowerWordsForEditing(const std::filesystem::path &path);

// Read for the editor panel: the file's lines decoded as for editing, trimmed, blank ones
// skipped, duplicates kept; empty when the file is missing.
std::vector<Text> ReadPowerWordsForEditorPanel(const std::filesystem::path &path);

// Read for scoring: the file's raw bytes, which the scorer decodes as Windows-1252 whatever they
// begin with. Throws when the file is missing or unreadable; there is
// no fallback list.
std::string ReadPowerWordsBytesForScoring(const std::filesystem::path &path);

// The bytes of a list as written: each entry followed by CR LF, Windows-1252 ("?" for what it
// cannot hold), no byte-order mark.
std::string PowerWordsFileBytes(const std::vector<Text> &entries);
std::string PowerWordsFileBytes(std::span<const TextView> entries);

// Save: replaces the file by entries in the given order (Windows-1252, CR LF after each).
void SavePowerWords(const std::filesystem::path &path, const std::vector<Text> &entries);

// Append one word: reads for editing; when a line equals word with letter case ignored nothing is
// written and false is returned; otherwise word becomes the last line and the list is written back
// in the encoding it was read in (its byte-order mark again), or Windows-1252 when the reset list
// stood in for a missing file. Returns true when the file was written.
bool AppendPowerWord(const std::filesystem::path &path, TextView word);

// Counts every write of a power-word file made by this program; caches of the list compare it.
std::uint64_t PowerWordsWriteGeneration();

// Writes bytes to path atomically and advances the write generation.
void WritePowerWordsFileBytes(const std::filesystem::path &path, std::string_view bytes);

} // namespace quillora
