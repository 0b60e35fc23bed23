#pragma once
// The network connections behind drive letters, as the drive mapper sees
// them. Results are 0 or a system error code; the codes the mapper knows:

#include <QChar>
#include <QString>

#include <memory>

namespace tallyfox {

constexpr int kErrorAlreadyAssigned = 85;      // the local device name is already in use
constexpr int kErrorNotSupported = 50;         // the request is not supported
constexpr int kErrorDeviceRemembered = 1202;   // the device is already remembered

class TConnectionProvider {
 public:
  virtual ~TConnectionProvider() = default;
  // The remote name connected to the letter; empty when it has none.
  virtual QString GetConnection(QChar drive) const = 0;
  // Connects the remote name to the letter for the current user, with no
  // password.
  virtual int AddConnection(const QString& remoteName, QChar drive) = 0;
  // Cancels the letter's connection even when files are open on it.
  virtual int CancelConnection(QChar drive) = 0;
};

// This system's connections: Linux has no drive letters, so no letter has a
// connection and every connect fails with kErrorNotSupported.
std::unique_ptr<TConnectionProvider> MakeSystemConnectionProvider();

}  // namespace tallyfox
