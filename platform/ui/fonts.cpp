/*
 * Maps Windows font family names to installed replacement families, registers those mappings with
 * Qt, and builds fonts from the forms' signed heights. FontSubstitutes and
 * InstallFontSubstitutions read the same table, so the lookup and what Qt is told always agree;
 * MakeFont and LayOutUnshaped only set properties on a font.
 */
#include "platform/ui/fonts.h"

#include <QFontMetrics>
#include <QWidget>

#include <array>
#include <cmath>

namespace tallyfox::ui {
namespace {

struct Substitution {
  const char* family;
  const char* substitutes;  // comma-separated, best first
};

// Family names are matched case-insensitively; a family missing from the table gets an empty list.
constexpr std::array<Substitution, 4> kSubstitutions{{
    {"Tahoma", "DejaVu Sans Condensed,DejaVu Sans,Liberation Sans"},
    {"Segoe UI", "Liberation Sans,DejaVu Sans"},
    {"MS Sans Serif", "Liberation Sans,DejaVu Sans"},
    {"Arial", "Liberation Sans,DejaVu Sans"},
}};

}  // namespace

QStringList FontSubstitutes(const QString& family) {
  for (const Substitution& s : kSubstitutions) {
    if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) == 0) {
      return QString::fromLatin1(s.substitutes).split(QLatin1Char(','));
    }
  }
  return {};
}

void InstallFontSubstitutions() {
  for (const Substitution& s : kSubstitutions) {
    QFont::insertSubstitutions(QString::fromLatin1(s.family), FontSubstitutes(QString::fromLatin1(s.family)));
  }
}

QFont MakeFont(const QString& family, int height) {
  QFont font(family);
  // A height of 0 sets no pixel size, so the font keeps its default size.
  if (height < 0) {
    font.setPixelSize(-height);
  } else if (height > 0) {
    // The pixel size is the character height: take the leading off the cell.
    font.setPixelSize(height);
    const QFontMetrics metrics(font);
    const int cell = metrics.ascent() + metrics.descent();
    // Scales the size by height/cell so the rendered cell shrinks toward the requested height:
    // height 16 with a cell of 19 gives 256/19 ≈ 13.5, rounded to 13. A zero cell keeps 16, and
    // the result is never below 1.
    if (cell > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * double(height) / cell))));
  }
  return font;
}

void LayOutUnshaped(QWidget& widget) {
  QFont unshaped;
  unshaped.setStyleStrategy(QFont::PreferNoShaping);
  widget.setFont(unshaped);
}

}  // namespace tallyfox::ui
