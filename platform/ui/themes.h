#pragma once
// Themes chosen by name: a widget style with its palette. The names are those
// ThemeNames() lists; "Windows" is the theme a program starts with.

#include <QString>
#include <QStringList>

namespace tallyfox::ui {

QStringList ThemeNames();

// Switches every window to the theme and then sends every widget a
// QEvent::ThemeChange; false, and nothing changed, for an unknown name or a
// style this machine lacks.
bool SetTheme(const QString& name);

QString CurrentTheme();

}  // namespace tallyfox::ui
