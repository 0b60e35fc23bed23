#include "host/window/unattended_dialogs.h"

#include "host/window/takeoff_snapshot.h"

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

}  // namespace
}  // namespace tallyfox::host
