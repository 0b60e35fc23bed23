#pragma once
// The standard scales: three fixed tables of 27 scales (architectural,
// engineering, metric) and the lookup that names a scale factor. Stored cell
// and drawing records carry these names, matched character for character.

#include <QLatin1String>
#include <QString>

#include <array>

namespace tallyfox {

// A scale's name, at most 12 characters.
using TScaleString = QLatin1String;

struct TScaleInfo {
  TScaleString Scale;  // the name shown to the user and stored in records
  double Factor = 0;   // real-world length one unit of drawing length stands for
};

// Positions 0 to 26; a table with fewer scales ends in empty rows (empty name,
// factor 0).
using TScaleInfoArray = std::array<TScaleInfo, 27>;
using pScaleInfoArray = const TScaleInfoArray*;

extern const TScaleInfoArray ArchitecturalScales;
extern const TScaleInfoArray EngineeringScales;
extern const TScaleInfoArray MetricScales;

// The table of a units code: architectural for 1, metric for 2, engineering
// for any other code.
const TScaleInfoArray& StandardScaleTable(int Units);

// The name and position of the scale nearest to Factor within ten percent
// (both bounds inclusive; the earlier position wins a tie), else
// "Nonstandard" and -1.
void FindStandardScale(int Units, double Factor, QString& ScaleName, int& Position);

// A scale's name as the user reads it: the stored `1 1/2""` is `1 1/2"`.
QString ScaleNameAsRead(const QString& ScaleName);

}  // namespace tallyfox
