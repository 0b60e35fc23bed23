#pragma once
// A replayed tablet server for tests: the registry stores in a test folder,
// the apartment, the server's class registered, and a server over a replay
// script made the active object, so that a tablet interface created after
// Start binds it in-process (under whatever clock the test installed).
// Everything is undone when it ends, in reverse order.

#include "platform/com/running_objects.h"
#include "platform/com/runtime.h"
#include "platform/com/server_registration.h"
#include "tabletserver/backend_replay.h"
#include "tabletserver/wintab_server.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <memory>

namespace tallyfox::tablet::testing {

class ReplayedTabletServer {
 public:
  explicit ReplayedTabletServer(const QString& storeFolder) {
    qputenv("XDG_CONFIG_HOME", (storeFolder + "/user").toLocal8Bit());
    qputenv("TALLYFOX_MACHINE_REGISTRY", (storeFolder + "/machine").toLocal8Bit());
    EXPECT_EQ(com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED), com::S_OK);
    EXPECT_EQ(com::RegisterInprocServer(kWintabRegistration, "/nonexistent/server.so"), com::S_OK);
  }
  ~ReplayedTabletServer() {
    Revoke();
    com::CoUninitialize();
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("TALLYFOX_MACHINE_REGISTRY");
  }
  ReplayedTabletServer(const ReplayedTabletServer&) = delete;
  ReplayedTabletServer& operator=(const ReplayedTabletServer&) = delete;

  // A server playing `script` replaces the active one.
  void Start(const QString& script) {
    Revoke();
    com::ComPtr<IQuenbridge_Wintab> server = MakeWintabServer(
        std::make_unique<TabletContext>(std::make_unique<ReplayBackend>(ReadReplayScript(script))));
    EXPECT_EQ(com::RegisterActiveObject(server.Get(), kWintabServerClsid, com::ACTIVEOBJECT_STRONG, &registration_),
              com::S_OK);
  }

 private:
  void Revoke() {
    if (registration_ != 0) com::RevokeActiveObject(registration_, nullptr);
    registration_ = 0;
  }

  com::DWORD registration_ = 0;
};

}  // namespace tallyfox::tablet::testing
