#include "host/window/unattended_dialogs.h"

#include "host/window/takeoff_snapshot.h"
#include "platform/ui/replay_end.h"
#include "platform/ui/tablet_points_wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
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

TEST(UnattendedDialogsTest, AnAnsweredDialogRunsItsStepsAndIsCancelledWhenLeftOpen) {
  UnattendedDialogs unattended;
  QDialog setup;
  setup.setObjectName("dlgSetup");
  auto* box = new QCheckBox(&setup);
  auto* ok = new QPushButton(&setup);
  QObject::connect(ok, &QPushButton::clicked, &setup, &QDialog::accept);
  const auto check = [box](QWidget&) {
    box->setChecked(true);
    return QString();
  };
  unattended.Answer("dlgSetup", [&](QWidget& dialog) {
    check(dialog);
    ok->click();
    return QString();
  });
  // Steps that leave the dialog open, or fail: it is cancelled after them.
  unattended.Answer("dlgSetup", check);
  unattended.Answer("dlgSetup", [](QWidget&) { return QStringLiteral("no widget \"x\""); });
  EXPECT_EQ(setup.exec(), QDialog::Accepted);
  EXPECT_TRUE(box->isChecked());
  box->setChecked(false);
  EXPECT_EQ(setup.exec(), QDialog::Rejected);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(setup.exec(), QDialog::Rejected);
  // An answer waits for a dialog of its name; others are cancelled meanwhile.
  unattended.Answer("dlgOther", [&](QWidget& dialog) {
    static_cast<QDialog&>(dialog).accept();
    return QString();
  });
  EXPECT_EQ(setup.exec(), QDialog::Rejected);
  QDialog other;
  other.setObjectName("dlgOther");
  EXPECT_EQ(other.exec(), QDialog::Accepted);
}

// A failed step drops the answers queued after it, so that they cannot
// answer dialogs they were not meant for, and is handed on as a failure.
TEST(UnattendedDialogsTest, AFailedStepDropsTheAnswersQueuedAfterIt) {
  UnattendedDialogs unattended;
  unattended.Answer("dlgManager", [](QWidget&) { return QStringLiteral("no widget \"btnX\" in \"dlgManager\""); });
  unattended.Answer("dlgScale", [](QWidget& dialog) {
    static_cast<QDialog&>(dialog).accept();
    return QString();
  });
  QDialog manager;
  manager.setObjectName("dlgManager");
  EXPECT_EQ(manager.exec(), QDialog::Rejected);
  EXPECT_EQ(unattended.TakeFailures(),
            "no widget \"btnX\" in \"dlgManager\"; the answers queued after the failed step were dropped: dlgScale");
  EXPECT_EQ(unattended.TakeFailures(), "");
  QDialog scale;
  scale.setObjectName("dlgScale");
  EXPECT_EQ(scale.exec(), QDialog::Rejected);
  EXPECT_EQ(unattended.TakeFailures(), "");
}

// A dialog that waits for tablet points is answered once it has them; one
// whose replayed session ended first is cancelled, and that is a failure.
TEST(UnattendedDialogsTest, ADialogWaitingForTabletPointsIsAnsweredOnceItHasThem) {
  UnattendedDialogs unattended;
  QDialog scale;
  scale.setObjectName("dlgScale_2");
  bool stepsWhileWaiting = true;
  unattended.Answer("dlgScale_2", [&](QWidget& dialog) {
    stepsWhileWaiting = dialog.property(ui::kWaitsForTabletPointsProperty).toBool();
    static_cast<QDialog&>(dialog).accept();
    return QString();
  });
  scale.setProperty(ui::kWaitsForTabletPointsProperty, true);
  // The points come in a while after the dialog is shown.
  QTimer::singleShot(200, &scale, [&] { scale.setProperty(ui::kWaitsForTabletPointsProperty, false); });
  EXPECT_EQ(scale.exec(), QDialog::Accepted);
  EXPECT_FALSE(stepsWhileWaiting);
  EXPECT_EQ(unattended.TakeFailures(), "");

  QApplication::instance()->setProperty(ui::kReplayEndedProperty, true);
  QDialog registration;
  registration.setObjectName("dlgRegister_2");
  registration.setProperty(ui::kWaitsForTabletPointsProperty, true);
  EXPECT_EQ(registration.exec(), QDialog::Rejected);
  QApplication::instance()->setProperty(ui::kReplayEndedProperty, {});
  EXPECT_EQ(unattended.TakeFailures(),
            "The replayed tablet session ended before window \"dlgRegister_2\" had its tablet points; it was cancelled.");
}

}  // namespace
}  // namespace tallyfox::host
