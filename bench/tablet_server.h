#pragma once
// A tablet server without a tablet, active for the benchmark's thread, so
// that what binds the tablet (the tablet interface, the takeoff window) can
// be created. The settings stores go to a temporary folder.

#include "platform/com/running_objects.h"
#include "platform/com/runtime.h"
#include "tabletserver/backend_none.h"
#include "tabletserver/wintab_server.h"

#include <QTemporaryDir>

namespace tallyfox::bench {

class TabletServer {
 public:
  TabletServer() {
    qputenv("XDG_CONFIG_HOME", store_.filePath("user").toLocal8Bit());
    qputenv("TALLYFOX_MACHINE_REGISTRY", store_.filePath("machine").toLocal8Bit());
    com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED);
    com::RegisterInprocServer(tablet::kWintabRegistration, "/nonexistent/server.so");
    server_ = tablet::MakeWintabServer(std::make_unique<tablet::TabletContext>(std::make_unique<tablet::NoneBackend>()));
    com::RegisterActiveObject(server_.Get(), tablet::kWintabServerClsid, com::ACTIVEOBJECT_STRONG, &registration_);
  }
  ~TabletServer() {
    com::RevokeActiveObject(registration_, nullptr);
    server_.Reset();
    com::CoUninitialize();
  }
  TabletServer(const TabletServer&) = delete;
  TabletServer& operator=(const TabletServer&) = delete;

 private:
  QTemporaryDir store_;
  com::ComPtr<tablet::IQuenbridge_Wintab> server_;
  com::DWORD registration_ = 0;
};

}  // namespace tallyfox::bench
