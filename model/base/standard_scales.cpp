/*
 * Defines the three 27-row scale tables as constexpr data, with the lookups over them.
 * StandardScaleTable picks a table by units code. FindStandardScale scans that table for rows
 * whose factor lies within ten percent of the given one and keeps the nearest. ScaleNameAsRead
 * turns a stored name into its shown form, and a static_assert checks every name against the
 * 12-character limit at compile time.
 */
#include "model/base/standard_scales.h"

#include "model/base/units.h"

#include <QCoreApplication>

#include <cmath>

namespace tallyfox {
namespace {

// Wraps the literal without copying it, so each name refers to its string literal.
constexpr TScaleInfo Row(const char* name, double factor) { return {QLatin1String(name), factor}; }
// A padding row with an empty name and factor 0; since 0 lies within 0.9×0 and 1.1×0,
// FindStandardScale matches it for a factor of exactly 0.
constexpr TScaleInfo Empty() { return Row("", 0); }

// Runs only at compile time, in the static_assert below; size() counts Latin-1 characters.
constexpr bool NamesFit(const TScaleInfoArray& table) {
  for (const auto& row : table)
    if (row.Scale.size() > 12) return false;
  return true;
}

}  // namespace

constexpr TScaleInfoArray ArchitecturalScales = {{
    Row("3\"", 4),        Row("1 1/2\"\"", 8),  Row("1\"", 12),      Row("15/16\"", 12.8),
    Row("7/8\"", 13.71),  Row("13/16\"", 14.77), Row("3/4\"", 16),    Row("11/16\"", 17.45),
    Row("5/8\"", 19.2),   Row("9/16\"", 21.33), Row("1/2\"", 24),     Row("7/16\"", 27.43),
    Row("3/8\"", 32),     Row("5/16\"", 38.4),  Row("1/4\"", 48),     Row("3/16\"", 64),
    Row("1/8\"", 96),     Row("3/32\"", 128),   Row("1/16\"", 192),   Row("1/24\"", 288),
    Row("1/32\"", 384),   Row("1/48\"", 576),   Row("1/64\"", 768),   Row("1/96\"", 1152),
    Row("1/128\"", 1536), Row("1/256\"", 3072), Row("1/512\"", 6144),
}};

constexpr TScaleInfoArray EngineeringScales = {{
    Row("1:10", 120),     Row("1:15", 180),     Row("1:20", 240),     Row("1:25", 300),
    Row("1:30", 360),     Row("1:40", 480),     Row("1:50", 600),     Row("1:60", 720),
    Row("1:70", 840),     Row("1:75", 900),     Row("1:80", 960),     Row("1:100", 1200),
    Row("1:150", 1800),   Row("1:200", 2400),   Row("1:250", 3000),   Row("1:500", 6000),
    Row("1:750", 9000),   Row("1:1000", 12000), Row("1:1500", 18000), Row("1:2000", 24000),
    Row("1:5000", 60000), Row("1:7500", 90000), Row("1:10000", 120000),
    Empty(), Empty(), Empty(), Empty(),
}};

constexpr TScaleInfoArray MetricScales = {{
    Row("1:10", 10),       Row("1:20", 20),       Row("1:25", 25),       Row("1:50", 50),
    Row("1:100", 100),     Row("1:150", 150),     Row("1:200", 200),     Row("1:250", 250),
    Row("1:300", 300),     Row("1:400", 400),     Row("1:500", 500),     Row("1:1000", 1000),
    Row("1:1250", 1250),   Row("1:1500", 1500),   Row("1:2000", 2000),   Row("1:2500", 2500),
    Row("1:3000", 3000),   Row("1:4000", 4000),   Row("1:5000", 5000),   Row("1:10000", 10000),
    Row("1:20000", 20000), Row("1:50000", 50000),
    Empty(), Empty(), Empty(), Empty(), Empty(),
}};

static_assert(NamesFit(ArchitecturalScales) && NamesFit(EngineeringScales) && NamesFit(MetricScales));

// Code 1 picks architectural and 2 picks metric; 3 and every other code, 0 and negatives included,
// pick engineering.
const TScaleInfoArray& StandardScaleTable(int Units) {
  switch (Units) {
    case unArchitectural: return ArchitecturalScales;
    case unMetric: return MetricScales;
    default: return EngineeringScales;
  }
}

void FindStandardScale(int Units, double Factor, QString& ScaleName, int& Position) {
  const TScaleInfoArray& table = StandardScaleTable(Units);
  // Set before the scan, so a factor that no row accepts leaves "Nonstandard" and -1, overwriting
  // whatever the caller passed in.
  ScaleName = QCoreApplication::translate("StandardScales", "Nonstandard");
  Position = -1;
  // Only compared once a row has matched, because the first match is taken through Position == -1.
  double best = 99999;
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    const TScaleInfo& row = table[i];
    // Written as a negation so that NaN, for which every comparison is false, is rejected too; a
    // negative factor fails the lower bound of every positive row and the upper bound 0 of an
    // empty row.
    if (!(Factor >= 0.9 * row.Factor && Factor <= 1.1 * row.Factor)) continue;
    const double distance = std::fabs(Factor - row.Factor);
    // The strict < keeps the earlier of two equally near rows.
    if (Position == -1 || distance < best) {
      Position = i;
      ScaleName = row.Scale;
      best = distance;
    }
  }
}

// Only a name ending in two quote characters loses its last one: `1 1/2""` becomes `1 1/2"`, while
// `1/4"` comes back unchanged.
QString ScaleNameAsRead(const QString& ScaleName) {
  return ScaleName.endsWith(QLatin1String("\"\"")) ? ScaleName.chopped(1) : ScaleName;
}

}  // namespace tallyfox
