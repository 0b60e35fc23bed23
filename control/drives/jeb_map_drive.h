#pragma once
// The drive mapper: finds or makes a drive letter for a network folder,
// remembers the mappings it made itself and cancels them when it is
// destroyed. Mappings found already in place are used but never cancelled.

#include "control/drives/connection_provider.h"

#include <QChar>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace tallyfox {

struct TJebMap {
  QChar Drive;
  // The network folder exactly as it was passed to MapDrive.
  QString Path;
};

using TJebMapCollection = std::vector<TJebMap>;

class TJebDriveMapper : public QObject {
 public:
  explicit TJebDriveMapper(QObject* owner = nullptr,
                           std::unique_ptr<TConnectionProvider> connections = MakeSystemConnectionProvider());
  ~TJebDriveMapper() override;

  // The letter and ":" of a drive that shows the folder: one mapped here
  // before, one already connected to it (A to Z), or a new connection on the
  // first free letter from Z down to C. Empty when none could be made; the
  // error is then shown in a message box.
  QString MapDrive(const QString& thePath);
  // Cancels the mapping of the text's first character, when it was made
  // here.
  void UnMapDrive(const QString& drive);
  // Cancels every mapping made here, in the order they were made.
  void UnMapAll();

  const TJebMapCollection& Maps() const { return fMapCollection; }

 private:
  TJebMapCollection fMapCollection;
  std::unique_ptr<TConnectionProvider> fConnections;
};

}  // namespace tallyfox
