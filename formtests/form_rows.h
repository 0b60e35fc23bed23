#pragma once
// The forms of the product as the layout tests open them: one row per form,
// each opened as the product opens it and with content, on every page of its
// tabs and stacks, with the placement the case saved for it.

#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QWidget;

namespace tallyfox::formtests {

// What the settings hold of the form's placement: nothing, a tiny size, a
// position on no screen, or the whole screen's size at its top left corner.
enum class Saved { Nothing, TinySize, OffScreen, WholeScreen };

// What a form needs around it while it is open.
struct Env {
  tablet::testing::ReplayTablet& replay;
  ui::testing::ModalDriver& driver;
  QString ini;
  // Runs on the open form; the opener closes it afterwards.
  std::function<void(QWidget&)> look;
};

struct FormRow {
  const char* name;
  // The settings section its placement is kept in; empty when it keeps none.
  const char* section;
  std::function<void(Env&)> open;
  // The support program keeps its settings in the utilities' file.
  bool inUtilitiesFile = false;
  // The controls its state must show.
  QStringList mustShow = {};
};

const std::vector<FormRow>& Forms();

// Each form (by its index in Forms) with each of the saved placements it is
// opened from: a form that keeps no placement only from none saved.
std::vector<std::pair<int, Saved>> FormsFromSavedPlacements(std::initializer_list<Saved> placements);

// A fixture that opens a row's form on the platform's own screen, in a home
// folder of its own.
class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The settings file, holding the saved placement the case asks for.
  QString Settings(const FormRow& row, Saved saved);

  // Opens the row's form and gives every fault `check` finds on each page
  // (the page's tab or stack name, empty for the page the form opens on).
  QStringList Faults(const FormRow& row, Saved saved,
                     const std::function<QStringList(QWidget&, const QString&)>& check);

  QTemporaryDir home_;
  tablet::testing::ReplayTablet replay_;
  ui::testing::ScriptedMessageDialogs dialogs_;
  ui::testing::ModalDriver driver_;
};

// The path of the picture `name` (a path below the build folder's
// "snapshots"), its folder made.
QString SnapshotPath(const QString& name);

// A page or theme name as a part of a picture's file name.
QString PictureName(const QString& page);

}  // namespace tallyfox::formtests
