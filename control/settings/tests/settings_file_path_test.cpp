/*
 * Checks how SettingsFilePath picks the settings file: under the documents folder, under the drive
 * that a network documents folder is mapped to, or else under the configuration folder with a
 * message that names both folders.
 */
#include "control/settings/settings_file.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

TEST(SettingsFilePathTest, DocumentsFolderOrItsMappedDriveElseTheConfigurationFolderWithAMessage) {
  // Each row gives the documents folder, the mapping callback's answer, the expected path and
  // whether a message is expected; the edge cases are a trailing slash, an unmapped network
  // folder, an empty folder and a relative folder.
  struct Case {
    QString documents;
    QString mapped;
    QString path;
    bool message;
  } cases[] = {
      {"/home/jane/Documents", "", "/home/jane/Documents/Quenbridge/Tallyfox XL/TallyfoxXL.ini", false},
      {"/home/jane/Documents/", "", "/home/jane/Documents/Quenbridge/Tallyfox XL/TallyfoxXL.ini", false},
      {R"(\\server\home\jane)", "Z:", "Z:/Quenbridge/Tallyfox XL/TallyfoxXL.ini", false},
      {R"(\\server\home\jane)", "", "/home/jane/.config/Quenbridge/Tallyfox XL/TallyfoxXL.ini", true},
      {"", "", "/home/jane/.config/Quenbridge/Tallyfox XL/TallyfoxXL.ini", true},
      {"Documents", "", "/home/jane/.config/Quenbridge/Tallyfox XL/TallyfoxXL.ini", true},
  };
  for (const Case& c : cases) {
    QString asked;
    const TSettingsFileLocation location =
        SettingsFilePath(c.documents, "/home/jane/.config", [&](const QString& folder) {
          asked = folder;
          return c.mapped;
        });
    EXPECT_EQ(location.Path, c.path) << c.documents.toStdString();
    EXPECT_EQ(!location.Message.isEmpty(), c.message) << c.documents.toStdString();
    // The mapping callback is asked only for a folder starting with two backslashes, and with that
    // folder unchanged; for any other folder it is never called, so asked stays empty.
    EXPECT_EQ(asked, c.documents.startsWith(u"\\\\") ? c.documents : QString());
  }
}

TEST(SettingsFilePathTest, MessageNamesBothFolders) {
  const TSettingsFileLocation location = SettingsFilePath("", "/cfg", [](const QString&) { return QString(); });
  EXPECT_EQ(location.Message,
            "The documents folder \"\" cannot be used. The settings are kept in "
            "\"/cfg/Quenbridge/Tallyfox XL/TallyfoxXL.ini\".");
}

}  // namespace
}  // namespace tallyfox
