/*
 * Turns a TFontSpec into a Qt font, tests whether a face can be drawn, and picks a new font
 * through either a replaceable chooser or the Qt font dialog. The chooser is one function-local
 * static shared by ChooseFont and SetFontChooser.
 */
#include "takeoff/dialogs/font_choice.h"

#include "platform/ui/fonts.h"

#include <QFontDatabase>
#include <QFontDialog>

#include <utility>

namespace tallyfox {

namespace {

constexpr int kScreenPointsPerInch = 72;

std::optional<TFontSpec> FontDialog(const TFontSpec& current, QWidget* parent) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, FontAtPoints(current, current.Size()), parent, QString(),
                                            QFontDialog::ScalableFonts);
  if (!ok) return std::nullopt;
  TFontSpec font = current;
  font.Name = chosen.family();
  // A pixel-sized choice has pointSize -1, so the current size is kept.
  font.SetSize(chosen.pointSize() > 0 ? chosen.pointSize() : current.Size());
  font.Style = {chosen.bold(), chosen.italic(), chosen.underline(), chosen.strikeOut()};
  return font;
}

FontChooser& Chooser() {
  static FontChooser chooser;
  return chooser;
}

bool ScalableFamily(const QString& family) {
  return QFontDatabase::hasFamily(family) && QFontDatabase::isScalable(family);
}

}  // namespace

QFont FontAtPoints(const TFontSpec& font, int points) {
  // Points become pixels by integer division and are passed negated; the style flags are copied
  // one by one.
  QFont qfont = ui::MakeFont(font.Name, -(points * TFontSpec::kPixelsPerInch / kScreenPointsPerInch));
  qfont.setBold(font.Style.Bold);
  qfont.setItalic(font.Style.Italic);
  qfont.setUnderline(font.Style.Underline);
  qfont.setStrikeOut(font.Style.StrikeOut);
  return qfont;
}

bool FontUsable(const TFontSpec& font) {
  if (font.Name.isEmpty()) return false;
  if (ScalableFamily(font.Name)) return true;
  for (const QString& substitute : ui::FontSubstitutes(font.Name))
    if (ScalableFamily(substitute)) return true;
  return false;
}

std::optional<TFontSpec> ChooseFont(const TFontSpec& current, QWidget* parent) {
  return Chooser() ? Chooser()(current, parent) : FontDialog(current, parent);
}

// Returns the previous chooser; an empty one makes ChooseFont fall back to the dialog.
FontChooser SetFontChooser(FontChooser chooser) { return std::exchange(Chooser(), std::move(chooser)); }

}  // namespace tallyfox
