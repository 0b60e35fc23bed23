/*
 * Keeps a fixed table of named themes, each a QStyleFactory key paired with a way of colouring,
 * and applies one by name to the whole application. SetTheme looks the name up without regard to
 * case, creates the style, wraps it in OutlinedIndicators, and installs it with a palette built by
 * PaletteOf. It then records the table's spelling of the name for CurrentTheme and sends every
 * existing widget a ThemeChange event. ThemeNames lists the table in order.
 */
#include "platform/ui/themes.h"

#include "platform/ui/outlined_indicators.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <array>

namespace tallyfox::ui {
namespace {

// How a theme colours its widgets: the style's own palette, the dark
// palette, or a palette tinted from a window and a highlight colour.
enum class Colours { Standard, Dark, Tinted, DarkTinted };

// window and highlight are read only for Tinted and DarkTinted themes; the Standard and Dark
// entries leave them 0.
struct Theme {
  const char* name;
  const char* style;  // a QStyleFactory key
  Colours colours;
  QRgb window = 0;
  QRgb highlight = 0;
};

// Windows, Light and Dark, then the themes the spreadsheet's add-in may name
// (Fusion with a palette of their colours).
constexpr std::array<Theme, 16> kThemes{{
    {"Windows", "Windows", Colours::Standard},
    {"Light", "Fusion", Colours::Standard},
    {"Dark", "Fusion", Colours::Dark},
    {"Metro Blue", "Fusion", Colours::Tinted, 0xE8EEF7, 0x2B579A},
    {"Lavender Classico", "Fusion", Colours::Tinted, 0xE6E2F0, 0x7A68B0},
    {"Smokey Quartz Kamri", "Fusion", Colours::Tinted, 0xDCD8D4, 0x8A7A6A},
    {"Iceberg Classico", "Fusion", Colours::Tinted, 0xE4EEF4, 0x4A8AB8},
    {"Saphire Kamri", "Fusion", Colours::Tinted, 0xD8E2F0, 0x2A4F9A},
    {"Amethyst Kamri", "Fusion", Colours::Tinted, 0xE4DCEC, 0x8A4AAA},
    {"Cyan Dusk", "Fusion", Colours::DarkTinted, 0x2E3A40, 0x2AA8C0},
    {"Aqua Light Slate", "Fusion", Colours::Tinted, 0xDDE6E8, 0x3A9AA8},
    {"Emerald Light Slate", "Fusion", Colours::Tinted, 0xDDE8E0, 0x3A9A5A},
    {"Slate Classico", "Fusion", Colours::Tinted, 0xD6DADE, 0x5A6A7A},
    {"Turquoise Gray", "Fusion", Colours::Tinted, 0xDCE2E2, 0x2A9A96},
    {"Ruby Graphite", "Fusion", Colours::DarkTinted, 0x3A3A3C, 0xB02A3A},
    {"Golden Graphite", "Fusion", Colours::DarkTinted, 0x3A3A3C, 0xC8A030},
}};

// The name of the last theme SetTheme applied. It starts as "Windows" and changes only when
// SetTheme succeeds.
QString current = QStringLiteral("Windows");

// Each plain setColor sets the role for every colour group. The Disabled lines then override text,
// button text and base, so disabled widgets read grey on the window colour.
QPalette DarkPalette() {
  QPalette p;
  const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), disabled(127, 127, 127);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Highlight, QColor(42, 130, 218));
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::ToolTipBase, window);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::Light, QColor(90, 90, 90));
  p.setColor(QPalette::Midlight, QColor(70, 70, 70));
  p.setColor(QPalette::Mid, QColor(45, 45, 45));
  p.setColor(QPalette::Dark, QColor(25, 25, 25));
  p.setColor(QPalette::Shadow, QColor(10, 10, 10));
  p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
  p.setColor(QPalette::Disabled, QPalette::Text, disabled);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
  p.setColor(QPalette::Disabled, QPalette::Base, window);
  return p;
}

// Standard takes the style's own palette and Dark the fixed dark one. DarkTinted starts from the
// dark palette and swaps in the theme's window, button and highlight colours. Tinted breaks out of
// the switch to a light palette whose button and window colours are both the theme's window
// colour.
QPalette PaletteOf(const Theme& theme, const QStyle& style) {
  switch (theme.colours) {
    case Colours::Standard: return style.standardPalette();
    case Colours::Dark: return DarkPalette();
    case Colours::DarkTinted: {
      QPalette p = DarkPalette();
      p.setColor(QPalette::Window, QColor(theme.window));
      p.setColor(QPalette::Button, QColor(theme.window));
      p.setColor(QPalette::Highlight, QColor(theme.highlight));
      p.setColor(QPalette::HighlightedText, Qt::white);
      return p;
    }
    case Colours::Tinted: break;
  }
  QPalette p(QColor(theme.window), QColor(theme.window));
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::WindowText, Qt::black);
  p.setColor(QPalette::ButtonText, Qt::black);
  p.setColor(QPalette::Highlight, QColor(theme.highlight));
  p.setColor(QPalette::HighlightedText, Qt::white);
  return p;
}

}  // namespace

QStringList ThemeNames() {
  QStringList names;
  for (const Theme& theme : kThemes) names << QString::fromLatin1(theme.name);
  return names;
}

bool SetTheme(const QString& name) {
  for (const Theme& theme : kThemes) {
    if (name.compare(QLatin1String(theme.name), Qt::CaseInsensitive) != 0) continue;
    // An unknown style key returns false before the style, the palette or the current name has
    // changed.
    QStyle* base = QStyleFactory::create(QString::fromLatin1(theme.style));
    if (base == nullptr) return false;
    // PaletteOf is given this wrapping style, so a Standard theme takes the standard palette that
    // the wrapper reports.
    QStyle* style = new OutlinedIndicators(base);
    QApplication::setStyle(style);  // the application takes the style
    QApplication::setPalette(PaletteOf(theme, *style));
    // The table's spelling is stored, so asking for "dark" makes CurrentTheme return "Dark".
    current = QString::fromLatin1(theme.name);
    // Widgets that keep colours of their own take the new theme's from here.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
      // Each widget gets its own event, delivered at once by sendEvent, before SetTheme returns.
      QEvent changed(QEvent::ThemeChange);
      QApplication::sendEvent(widget, &changed);
    }
    return true;
  }
  return false;
}

QString CurrentTheme() { return current; }

}  // namespace tallyfox::ui
