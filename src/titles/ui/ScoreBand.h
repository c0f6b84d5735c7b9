#pragma once
// The fill of the "Overall Score" cells by score band, and the titles table's appearance colours.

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

// The table's appearance (ARGB).
namespace gridcolors {
inline const QColor HeadingFill = QColor::fromRgba(0xFFEEF2F9);
inline const QColor HeadingFont = QColor::fromRgba(0xFF454545);
inline const QColor RowFill = QColor::fromRgba(0xFFF6F8FC);
inline const QColor AlternateRowFill = QColor::fromRgba(0xFFFFFFFE);
inline const QColor SelectedFill = QColor::fromRgba(0xFFBBDEFA);
inline const QColor SelectedFont = QColor::fromRgba(0xFF454545);
inline const QColor FocusedFill = QColor::fromRgba(0xFF74BDF4);
inline const QColor SelectedHeadingFill = QColor::fromRgba(0xFFB0C4DE);
inline const QColor GridLine = QColor::fromRgba(0xFFDDE3EE);
} // namespace gridcolors

} // namespace quillora
