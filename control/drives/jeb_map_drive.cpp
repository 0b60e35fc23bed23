/*
 * Maps network folders to drive letters through a connection provider. Only the connections it
 * makes itself are kept in fMapCollection, so UnMapDrive, UnMapAll and the destructor cancel just
 * those.
 */
#include "control/drives/jeb_map_drive.h"

#include "platform/ui/message_dialog.h"

#include <algorithm>
#include <utility>

namespace tallyfox {
namespace {

QString FolderKey(const QString& folder) {
  QString key = folder.toLower();
  if (!key.endsWith(u'\\')) key += u'\\';
  return key;
}

bool SameFolder(const QString& a, const QString& b) { return FolderKey(a) == FolderKey(b); }

QString DriveText(QChar drive) { return QString(drive) + u':'; }

}  // namespace

TJebDriveMapper::TJebDriveMapper(QObject* owner, std::unique_ptr<TConnectionProvider> connections)
    : QObject(owner), fConnections(std::move(connections)) {}

TJebDriveMapper::~TJebDriveMapper() { UnMapAll(); }

QString TJebDriveMapper::MapDrive(const QString& thePath) {
  for (const TJebMap& map : fMapCollection) {
    if (SameFolder(map.Path, thePath)) return DriveText(map.Drive);
  }
  for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
    if (SameFolder(fConnections->GetConnection(QChar(letter)), thePath)) return DriveText(QChar(letter));
  }
  int result = 0;
  // A and B are never tried, so at most 24 letters are attempted.
  for (char16_t letter = u'Z'; letter >= u'C'; --letter) {
    result = fConnections->AddConnection(thePath, QChar(letter));
    if (result == 0) {
      fMapCollection.push_back({QChar(letter), thePath});
      return DriveText(QChar(letter));
    }
    // Only "already assigned" and "remembered" move on to the next letter. Any other code stops
    // the search, and the last code is the one shown.
    if (result != kErrorAlreadyAssigned && result != kErrorDeviceRemembered) break;
  }
  ui::MessageDlg(QStringLiteral("Error %1 mapping drive to \"%2\"").arg(result).arg(thePath), ui::MsgDlgType::Error,
                 ui::mbOK, 0);
  return {};
}

void TJebDriveMapper::UnMapDrive(const QString& drive) {
  if (drive.isEmpty()) return;
  const auto map = std::find_if(fMapCollection.begin(), fMapCollection.end(),
                                [&](const TJebMap& m) { return m.Drive == drive.front(); });
  if (map == fMapCollection.end()) return;
  fConnections->CancelConnection(map->Drive);
  // The record is dropped whatever CancelConnection returns.
  fMapCollection.erase(map);
}

void TJebDriveMapper::UnMapAll() {
  for (const TJebMap& map : fMapCollection) fConnections->CancelConnection(map.Drive);
  fMapCollection.clear();
}

}  // namespace tallyfox
