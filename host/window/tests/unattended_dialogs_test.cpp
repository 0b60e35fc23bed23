#include "host/window/unattended_dialogs.h"

#include "host/window/takeoff_snapshot.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallyfox::host {
namespace {

TEST(UnattendedDialogsTest, ModalDialogsAreCancelledButNotTheTakeoffWindow) {
  UnattendedDialogs unattended;
  QDialog scale;
  scale.setObjectName("dlgScale");
  EXPECT_EQ(scale.exec(), QDialog::Rejected);

  QDialog takeoff;
  takeoff.setObjectName(kTakeoffWindowName);
  QTimer::singleShot(50, &takeoff, [&] { takeoff.done(7); });
  EXPECT_EQ(takeoff.exec(), 7);
}

}  // namespace
}  // namespace tallyfox::host
