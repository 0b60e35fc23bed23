#pragma once
// A tablet server active for the benchmark's thread, so that what binds the
// tablet (the tablet interface, the takeoff window) can be created: without
// a tablet, or over another back end (a replay whose driver opens, for a
// takeoff to start). The settings stores go to a temporary folder, the
// staging root of a run as root.

#include "platform/com/running_objects.h"
#include "platform/com/runtime.h"
#include "platform/privilege/privilege.h"
#include "tabletserver/backend_none.h"
#include "tabletserver/wintab_server.h"

#include <QTemporaryDir>

#include <memory>

namespace tallyfox::bench {

class TabletServer {
 public:
  explicit TabletServer(std::unique_ptr<tablet::TabletBackend> backend = std::make_unique<tablet::NoneBackend>()) {
    privilege::SetStagingRoot(store_.path());
    qputenv("XDG_CONFIG_HOME", store_.filePath("user").toLocal8Bit());
    qputenv("TALLYFOX_MACHINE_REGISTRY", store_.filePath("machine").toLocal8Bit());
    com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED);
    com::RegisterInprocServer(tablet::kWintabRegistration, "/nonexistent/server.so");
    server_ = tablet::MakeWintabServer(std::make_unique<tablet::TabletContext>(std::move(backend)));
    com::RegisterActiveObject(server_.Get(), tablet::kWintabServerClsid, com::ACTIVEOBJECT_STRONG, &registration_);
  }
  ~TabletServer() {
    com::RevokeActiveObject(registration_, nullptr);
    server_.Reset();
    com::CoUninitialize();
  }
  TabletServer(const TabletServer&) = delete;
  TabletServer& operator=(const TabletServer&) = delete;

  // A path below the staging root, where a run as root takes its folders too.
  QString FilePath(const QString& name) const { return store_.filePath(name); }

 private:
  QTemporaryDir store_;
  com::ComPtr<tablet::IQuenbridge_Wintab> server_;
  com::DWORD registration_ = 0;
};

}  // namespace tallyfox::bench
