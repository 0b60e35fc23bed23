#pragma once
// The texts the add-in keeps begin their data with the marker line
// "//Drawing Data//": a cell's drawing data and the project texts. The data
// starts after the marker line's line break, whether that is CR LF, LF or CR.

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace tallyfox {

inline constexpr QStringView kDrawingDataMarker = u"//Drawing Data//";

// The text after the line that holds the marker (empty when that line is the
// last); none when the text holds no marker.
std::optional<QString> TextAfterMarkerLine(const QString& text);

// The lines after the marker line, split at CR LF, LF or CR, less those that
// are empty after trimming; none without a marker. The lines view `text`.
std::optional<std::vector<QStringView>> DataLines(const QString& text);

// The lines DataLines gave of one text, joined by CR LF.
QString JoinDataLines(const std::vector<QStringView>& lines);

// The data lines joined by CR LF; empty without a marker.
QString StripDataHeader(const QString& text);

// The marker line, CR LF, then the cell data text.
QString MakeDrawingData(const QString& cellData);

// The text without any CR or LF, so that it stays one line of a text.
QString StripLineBreaks(QString text);

}  // namespace tallyfox
