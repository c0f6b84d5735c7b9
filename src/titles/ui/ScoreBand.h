#pragma once
// The fill of the "Overall Score" cells by score band.

#include <QColor>
#include <QString>

#include <optional>

namespace quillora {

inline constexpr double BandLightRedFrom = 20;
inline constexpr double BandYellowFrom = 48;
inline constexpr double BandLightGreenFrom = 58;
inline constexpr double BandDarkGreenFrom = 75;

// The band fill for an overall-score cell: the trimmed text read in the fixed notation (sign,
// digits, '.' fraction, nothing else); nothing when it does not convert ("", "-",
// "Re-Analyzing..."). Each band's lower limit belongs to it.
std::optional<QColor> ScoreBandFill(const QString &cellText);

} // namespace quillora
