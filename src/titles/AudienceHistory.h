#pragma once
// A history of titles and how readers took them, read from a CSV file: each row's title with its
// count and exposure (clicks and impressions, opens and recipients…) or its rate, and the A/B
// test it belongs to. Columns are found by their usual names or named by the caller.

#include "common/Text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// Column names the caller gives; a column not given is looked for by its usual names.
struct HistoryColumnNames {
    std::optional<std::string> title, count, exposure, rate, group;
};

struct HistoryRow {
    Text title;
    double count = 0;
    double exposure = 0;
    double rate = 0;
    std::int64_t group = -1; // index of the row's test among the tests met, -1 without a group column
    std::size_t line = 0;    // the line the row starts on (the heading is line 1)
};

struct AudienceHistory {
    std::vector<HistoryRow> rows;
    bool rateOnly = false;                                                         // rates given, no counts
    std::string titleColumn, countColumn, exposureColumn, rateColumn, groupColumn; // as found
    std::size_t skippedEmptyTitle = 0;
    std::size_t skippedNoExposure = 0;
};

// Largest history file read: about two million rows of the usual kind, so that a fit stays within
// a few gigabytes of memory.
inline constexpr std::uint64_t MaxHistoryBytes = std::uint64_t(128) << 20;
// Longest field of a history: a longer one (an unclosed quote, say) is refused with its line.
inline constexpr std::size_t MaxHistoryFieldChars = std::size_t(1) << 16;

// The history in a CSV file's bytes (RFC 4180 fields; a byte-order mark, else UTF-8, else
// Windows-1252). Throws QuilloraError naming the columns found when a needed column is missing,
// and "Line N: …" for a value that is no number, a negative one, a count above its exposure or a
// rate outside 0 to 1 (0% to 100%), and for a field longer than MaxHistoryFieldChars.
AudienceHistory ReadAudienceHistory(std::string_view bytes, const std::string &fileName,
                                    const HistoryColumnNames &names);

// The fields of CSV text, record by record, each with the line it starts on.
struct CsvRecord {
    std::vector<Text> fields;
    std::size_t line = 0;
};
std::vector<CsvRecord> ParseCsv(TextView text);

// The same one record at a time: onRecord receives each (its buffers are reused for the next) and
// returns false to stop, so the records are never held together. Throws QuilloraError ("Line N:
// …") for a field longer than maxFieldChars.
void ForEachCsvRecord(TextView text, std::size_t maxFieldChars, const std::function<bool(const CsvRecord &)> &onRecord);

} // namespace quillora
