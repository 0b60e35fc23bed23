#pragma once
// The control's home for a test: HOME and the public documents folder point
// into a temporary folder while the object lives, and the control's settings
// file can be written there before the control is made.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyfox {

class ControlHome {
 public:
  ControlHome() {
    qputenv("HOME", root_.filePath("home").toLocal8Bit());
    qputenv("TALLYFOX_PUBLIC_DOCUMENTS", root_.filePath("public").toLocal8Bit());
  }
  ~ControlHome() {
    qunsetenv("HOME");
    qunsetenv("TALLYFOX_PUBLIC_DOCUMENTS");
  }
  ControlHome(const ControlHome&) = delete;
  ControlHome& operator=(const ControlHome&) = delete;

  // A path below the temporary folder ("public", "home/...").
  QString FilePath(const QString& name) const { return root_.filePath(name); }
  QString SettingsFile() const { return FilePath(QStringLiteral("home/Documents/Quenbridge/Tallyfox XL/TallyfoxXL.ini")); }

  // Writes the settings file, making its folders.
  void WriteSettings(const QByteArray& text) const {
    const QString name = SettingsFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(name).absolutePath()));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

 private:
  QTemporaryDir root_;
};

}  // namespace tallyfox
