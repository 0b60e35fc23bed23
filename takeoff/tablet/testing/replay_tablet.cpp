/*
 * Sets up a COM tablet server for tests. The constructor points both settings stores at subfolders
 * of a temporary directory, starts COM and registers the server class. Play builds a replay back
 * end from a script, and Serve makes a server over it the active object, revoking any earlier one.
 * The destructor revokes, stops COM only if it started here, and clears both environment
 * variables.
 */
#include "takeoff/tablet/testing/replay_tablet.h"

#include "platform/com/running_objects.h"
#include "platform/com/runtime.h"
#include "platform/com/server_registration.h"
#include "tabletserver/backend_replay.h"
#include "tabletserver/wintab_server.h"

#include <gtest/gtest.h>

namespace tallyfox::tablet::testing {

using namespace com;

ReplayTablet::ReplayTablet() {
  qputenv("XDG_CONFIG_HOME", store_.filePath("user").toLocal8Bit());
  qputenv("TALLYFOX_MACHINE_REGISTRY", store_.filePath("machine").toLocal8Bit());
  // Only an S_OK start is remembered, so CoUninitialize pairs with a start made here.
  comStarted_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) == S_OK;
  EXPECT_TRUE(comStarted_) << "COM did not start";
  // The class must be registered for binding; the active object serves it.
  EXPECT_EQ(RegisterInprocServer(tablet::kWintabRegistration, "/nonexistent/server.so"), S_OK);
}

ReplayTablet::~ReplayTablet() {
  Revoke();
  if (comStarted_) CoUninitialize();
  qunsetenv("XDG_CONFIG_HOME");
  qunsetenv("TALLYFOX_MACHINE_REGISTRY");
}

void ReplayTablet::Play(const QString& script) {
  Serve(std::make_unique<tablet::ReplayBackend>(tablet::ReadReplayScript(script)));
}

void ReplayTablet::Serve(std::unique_ptr<tablet::TabletBackend> backend) {
  // Only one registration is kept at a time; the previous active server is revoked before the new
  // one is registered.
  Revoke();
  ComPtr<tablet::IQuenbridge_Wintab> server =
      tablet::MakeWintabServer(std::make_unique<tablet::TabletContext>(std::move(backend)));
  EXPECT_EQ(RegisterActiveObject(server.Get(), tablet::kWintabServerClsid, ACTIVEOBJECT_STRONG, &registration_), S_OK);
}

void ReplayTablet::Revoke() {
  // Zero means nothing is registered, and the reset makes a second Revoke do nothing.
  if (registration_ != 0) RevokeActiveObject(registration_, nullptr);
  registration_ = 0;
}

}  // namespace tallyfox::tablet::testing
