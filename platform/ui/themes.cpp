#include "platform/ui/themes.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <array>

namespace tallyfox::ui {
namespace {

struct Theme {
  const char* name;
  const char* style;  // a QStyleFactory key
  bool dark;
};

constexpr std::array<Theme, 3> kThemes{{
    {"Windows", "Windows", false},
    {"Light", "Fusion", false},
    {"Dark", "Fusion", true},
}};

QString current = QStringLiteral("Windows");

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

}  // namespace

QStringList ThemeNames() {
  QStringList names;
  for (const Theme& theme : kThemes) names << QString::fromLatin1(theme.name);
  return names;
}

bool SetTheme(const QString& name) {
  for (const Theme& theme : kThemes) {
    if (name.compare(QLatin1String(theme.name), Qt::CaseInsensitive) != 0) continue;
    QStyle* style = QStyleFactory::create(QString::fromLatin1(theme.style));
    if (style == nullptr) return false;
    QApplication::setStyle(style);  // the application takes the style
    QApplication::setPalette(theme.dark ? DarkPalette() : style->standardPalette());
    current = QString::fromLatin1(theme.name);
    // Widgets that keep colours of their own take the new theme's from here.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
      QEvent changed(QEvent::ThemeChange);
      QApplication::sendEvent(widget, &changed);
    }
    return true;
  }
  return false;
}

QString CurrentTheme() { return current; }

}  // namespace tallyfox::ui
