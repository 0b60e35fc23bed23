/*
 * Supplies the system provider for a platform without drive letters: no letter reports a
 * connection, and every connect or cancel returns kErrorNotSupported.
 */
#include "control/drives/connection_provider.h"

namespace tallyfox {
namespace {

class TNoConnections : public TConnectionProvider {
 public:
  QString GetConnection(QChar) const override { return {}; }
  int AddConnection(const QString&, QChar) override { return kErrorNotSupported; }
  int CancelConnection(QChar) override { return kErrorNotSupported; }
};

}  // namespace

std::unique_ptr<TConnectionProvider> MakeSystemConnectionProvider() { return std::make_unique<TNoConnections>(); }

}  // namespace tallyfox
