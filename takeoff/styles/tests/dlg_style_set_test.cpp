/*
 * Tests for the style set editor frame and for the dialog that wraps it. The frame tests load a
 * string list into TfrmStyleSet, pick tree nodes and check how the editors show and write back
 * each style line. The dialog tests go through Execute with a ModalDriver that scripts the modal
 * window. They check what OK, Cancel and a failed save do to the set's list, its file and its
 * selected style.
 */
#include "takeoff/styles/dlg_style_set.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <unistd.h>

#include <cerrno>

#include "foundation/controls/color_box.h"
#include "model/styles/tests/style_test_support.h"
#include "platform/base/atomic_file.h"
#include "platform/text/text_file.h"
#include "platform/ui/buttons.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/styles/fill_style_display.h"
#include "testsupport/file_bytes.h"

namespace tallyfox {
namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// Group lines are "[Name]=number" and style lines are indented by two spaces. Judging by the edits
// below, the comma fields are colour, point style, line style, width, fill pattern, style index, a
// further value and the custom point text. Odd holds values its editors cannot show as stored.
const QStringList kLines = {"[Walls]=0", "  Brick=255,12,1,2,5,9,3,AB", "  Block=65280,1,0,1,2,4,3,",
                            "[Floors]=7", "  Odd=99,15,9,20,60,8,3,"};

class StyleFrame : public ::testing::Test {
 protected:
  // SetSetList must come before Initialize, which builds the tree from the list. Clearing first
  // lets one fixture load several line sets.
  void Load(const QStringList& lines) {
    list.Clear();
    for (const QString& line : lines) list.Add(line);
    frame.SetSetList(&list);
    frame.Initialize();
  }
  // The group is a child of the root and the style a child of the group. A negative style index
  // returns the group node itself.
  TStyleNode* Node(int group, int style = -1) {
    TStyleNode* g = frame.Root()->Child(group);
    return style < 0 ? g : g->Child(style);
  }

  text::StringList list;
  TfrmStyleSet frame;
};

// The tree's top item is the root, captioned "Style Sets", with groups and then styles under it. A
// lone group or style cannot be renamed, deleted or moved. At the root the caption panel is hidden
// and no group can be added.
TEST_F(StyleFrame, ASingleGroupAndStyleKeepTheirCaptionsAndCannotGo) {
  Load({"[Default]=0", "  Default=0,0,0,1,2,1"});
  EXPECT_EQ(frame.StyleTreeView->topLevelItem(0)->text(0), "Style Sets");
  EXPECT_EQ(frame.StyleTreeView->topLevelItem(0)->child(0)->child(0)->text(0), "Default");
  frame.SelectNode(frame.Root());
  EXPECT_TRUE(frame.pnlCaption->isHidden());
  EXPECT_FALSE(frame.btnAddGroup->isEnabled());
  EXPECT_FALSE(frame.btnDelete->isEnabled());
  for (TStyleNode* node : {Node(0), Node(0, 0)}) {
    frame.SelectNode(node);
    EXPECT_TRUE(frame.edtCaption->isReadOnly());
    EXPECT_FALSE(frame.btnDelete->isEnabled());
    EXPECT_FALSE(frame.btnMoveUp->isEnabled());
    EXPECT_FALSE(frame.btnMoveDown->isEnabled());
  }
  EXPECT_FALSE(frame.pnlStyle->isHidden());
  // The selected style's index comes from its sixth field, which is 1 here.
  EXPECT_EQ(frame.StyleIndex(), 1);
}

// Odd stores width 20, point style 15 and line style 9, which show as 8, 12 and 4. ReloadList
// writes the stored numbers back unchanged, and only the edited width changes in the line.
TEST_F(StyleFrame, OddValuesShowAsNearAsTheyCanAndGoBackAsRead) {
  Load(kLines);
  frame.SelectNode(Node(1, 0));
  EXPECT_EQ(frame.seWidth->value(), 8);
  EXPECT_EQ(frame.cmbPointStyle->currentIndex(), 12);
  EXPECT_EQ(frame.cmbLineStyle->currentIndex(), 4);
  EXPECT_EQ(frame.ColorBox1->Selected(), 99);
  EXPECT_FALSE(frame.edtPointText->isHidden());
  frame.ReloadList();
  EXPECT_EQ(Lines(list).last(), "  Odd=99,15,9,20,60,8,3,");
  frame.seWidth->setValue(3);
  frame.ReloadList();
  EXPECT_EQ(Lines(list).last(), "  Odd=99,15,9,3,60,8,3,");
}

// Navy is 8388608, which is 0x800000, and the same number reaches the fill display's line colour.
// The four-letter custom text is stored as "ABC". A comma in the caption is accepted, and the tree
// item takes the new caption.
TEST_F(StyleFrame, EditsReachTheNodeAndTheFileForm) {
  Load(kLines);
  frame.SelectNode(Node(0, 1));
  frame.edtCaption->setText("Block, grey");
  emit frame.ColorBox1->activated(frame.ColorBox1->findText("Navy"));
  emit frame.cmbPointStyle->activated(12);
  frame.edtPointText->setText("ABCD");
  emit frame.cmbLineStyle->activated(3);
  frame.FillStyleDisplay1->SetFillPattern(9);
  frame.ReloadList();
  EXPECT_EQ(Lines(list)[2], "  Block, grey=8388608,12,3,1,9,4,3,ABC");
  EXPECT_EQ(frame.FillStyleDisplay1->LineColor(), 0x800000);
  EXPECT_EQ(frame.StyleTreeView->currentItem()->text(0), "Block, grey");
}

TEST_F(StyleFrame, RefusedTextsStayOutWithAWarningWhateverSetThem) {
  Load(kLines);
  frame.SelectNode(Node(0, 1));
  // The expectations are met in order, and Pending() falling to zero shows that both warnings
  // appeared.
  ScriptedMessageDialogs dialogs;
  dialogs.Expect("A caption cannot contain \"=\" or a line break.").Type(ui::MsgDlgType::Warning);
  dialogs.Expect("The custom text cannot contain \",\" or a line break.").Type(ui::MsgDlgType::Warning);
  // A refused text is put back to the previous value: the caption to "Block" and the custom text
  // to empty. The node keeps its old caption.
  frame.edtCaption->setText("A=B");
  EXPECT_EQ(frame.edtCaption->text(), "Block");
  frame.edtPointText->setText("A,B");
  EXPECT_EQ(frame.edtPointText->text(), "");
  EXPECT_EQ(Node(0, 1)->Caption, "Block");
  EXPECT_EQ(dialogs.Pending(), 0);
}

// The new style goes after the selected one at the end of Walls, as child 2. Its index 10 follows
// 9, Brick's index and the largest in kLines. Move up then puts it at position 1, and delete
// removes it, leaving two styles.
TEST_F(StyleFrame, ButtonsAddWithFillThreeAndTheNextIndex) {
  Load(kLines);
  frame.SelectNode(Node(0, 1));
  frame.btnAddStyle->click();
  const TStyleNode* added = Node(0, 2);
  EXPECT_EQ(added->Caption, "New");
  EXPECT_EQ(added->FillStyle, 3);
  EXPECT_EQ(added->StyleIndex, 10);
  EXPECT_EQ(frame.StyleIndex(), 10);
  EXPECT_EQ(frame.FillStyleDisplay1->FillPattern(), 3);
  frame.btnMoveUp->click();
  EXPECT_EQ(Node(0, 1)->StyleIndex, 10);
  frame.btnDelete->click();
  EXPECT_EQ(Node(0)->Count(), 2);
}

// With editing off, every editor is read-only or disabled and the add and delete buttons are off,
// though nodes can still be selected.
TEST_F(StyleFrame, WithoutEditingOnlyTheTreeCanBeBrowsed) {
  Load(kLines);
  frame.SetAllowEdit(false);
  frame.SelectNode(Node(0, 1));
  EXPECT_TRUE(frame.edtCaption->isReadOnly());
  EXPECT_TRUE(frame.seWidth->isReadOnly());
  EXPECT_FALSE(frame.ColorBox1->isEnabled());
  EXPECT_FALSE(frame.cmbPointStyle->isEnabled());
  EXPECT_FALSE(frame.FillStyleDisplay1->isEnabled());
  EXPECT_FALSE(frame.btnAddStyle->isEnabled());
  EXPECT_FALSE(frame.btnDelete->isEnabled());
}

// ---- The dialog through Execute

class StyleSetDialog : public ::testing::Test {
 protected:
  // Creating the "shared" subfolder lets a later test lock that folder alone while settings.ini
  // stays writable. The bytes are written before LoadStyleSets reads them.
  void SetUp() override {
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    set.SetStyleFile(dir.filePath("shared/styles.sty"));
    set.INIFile = dir.filePath("settings.ini");
    set.UseINI = true;
    ASSERT_TRUE(WriteFileBytes(set.StyleFile(), fileBytes));
    ASSERT_TRUE(set.LoadStyleSets());
  }
  // Counts live TdlgStyleSet widgets, which shows whether Execute freed its dialog, even after an
  // exception.
  static int OpenDialogs() {
    int open = 0;
    for (QWidget* widget : QApplication::allWidgets()) open += dynamic_cast<TdlgStyleSet*>(widget) != nullptr;
    return open;
  }
  // Selects Block and renames it.
  static void RenameBlock(QWidget& window) {
    // Child(0)->Child(1) of the root is Block in the Walls group of fileBytes.
    TfrmStyleSet& frame = *static_cast<TdlgStyleSet&>(window).StyleFrame();
    frame.SelectNode(frame.Root()->Child(0)->Child(1));
    frame.edtCaption->setText("Blocks");
  }

  QTemporaryDir dir;
  // UTF-16 with its byte-order mark, the custom symbol as -1.
  QByteArray fileBytes =
      text::EncodeText(u"[Walls]=0\r\n  Brick=255,-1,1,2,5,9,3,AB\r\n  Block=65280,1,0,1,2,4,3,\r\n",
                       text::TextEncoding::Utf16Le);
  TJebStyleSet set;
  ModalDriver driver;
};

// The driver acts on the next modal window named "dlgStyleSet" and then clicks its OK button.
TEST_F(StyleSetDialog, OkSavesInTheFilesEncodingAndSelectsTheEditorsStyle) {
  driver.Next("dlgStyleSet").Do([](QWidget& window) {
    EXPECT_EQ(window.windowTitle(), "Style Sets");
    EXPECT_EQ(static_cast<TdlgStyleSet&>(window).HelpContext(), 3050);
    EXPECT_EQ(static_cast<TdlgStyleSet&>(window).INISection(), "Style Set Dialog");
    RenameBlock(window);
  }).Click("btnOK");
  // OK selects the edited style: index 4 with its indented caption. The file is rewritten in
  // UTF-16 and keeps Brick's -1, while the in-memory list holds 12 for it.
  EXPECT_TRUE(Execute(set, nullptr, nullptr, nullptr));
  EXPECT_EQ(set.StyleIndex(), 4);
  EXPECT_EQ(set.StyleName(), "  Blocks");
  EXPECT_EQ(ReadFileBytes(set.StyleFile()),
            text::EncodeText(u"[Walls]=0\r\n  Brick=255,-1,1,2,5,9,3,AB\r\n  Blocks=65280,1,0,1,2,4,3,\r\n",
                             text::TextEncoding::Utf16Le));
  EXPECT_EQ(Lines(*set.SetList())[1], "  Brick=255,12,1,2,5,9,3,AB");
  EXPECT_EQ(OpenDialogs(), 0);
}

// OK sits 4 pixels left of the bottom panel's centre and 10 from its top. Cancel starts 8 pixels
// past OK's last column, so both stay centred together at any width.
TEST(StyleSetDialogLayout, OkAndCancelStayCentredInTheBottomPanel) {
  QTemporaryDir dir;
  TdlgStyleSet dialog;
  dialog.SetINIFile(dir.filePath("settings.ini"));
  dialog.show();
  dialog.resize(600, 450);
  QApplication::processEvents();
  const int width = dialog.pnlBottom->width();
  EXPECT_EQ(dialog.btnOK->parentWidget(), dialog.pnlBottom);
  EXPECT_EQ(dialog.btnOK->pos(), QPoint(width / 2 - dialog.btnOK->width() - 4, 10));
  EXPECT_EQ(dialog.btnCancel->x(), dialog.btnOK->geometry().right() + 1 + 8);
  EXPECT_GE(dialog.minimumWidth(), 521);
}

// The style index is set to 9 first so it can be checked after Cancel. The list, the index and the
// file bytes must all be unchanged.
TEST_F(StyleSetDialog, CancelChangesNothing) {
  set.SetStyleIndex(9);
  const QStringList before = Lines(*set.SetList());
  driver.Next("dlgStyleSet").Do(RenameBlock).Click("btnCancel");
  EXPECT_FALSE(Execute(set, nullptr, nullptr, nullptr));
  EXPECT_EQ(Lines(*set.SetList()), before);
  EXPECT_EQ(set.StyleIndex(), 9);
  EXPECT_EQ(ReadFileBytes(set.StyleFile()), fileBytes);
  EXPECT_EQ(OpenDialogs(), 0);
}

// The Return key is sent straight to the caption box while the dialog is open. The dialog must
// still be visible afterwards, and the scripted OK then closes it.
TEST_F(StyleSetDialog, EnterInTheCaptionBoxDoesNotCloseTheDialog) {
  driver.Next("dlgStyleSet").Do([](QWidget& window) {
    RenameBlock(window);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(static_cast<TdlgStyleSet&>(window).StyleFrame()->edtCaption, &enter);
    EXPECT_TRUE(window.isVisible());
  }).Click("btnOK");
  EXPECT_TRUE(Execute(set, nullptr, nullptr, nullptr));
}

TEST_F(StyleSetDialog, AFolderThatRefusesTheFileKeepsItAndTheEditsStayForTheNextRun) {
  const QString folder = dir.filePath("shared");
  // Read and execute without write keeps any new file from being created in the folder.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // Permissions do not bind the superuser: the folder refuses the file here.
  if (geteuid() == 0) {
    // The hook throws the same error a refused create would raise, for any path inside the folder.
    SetBeforeRenameHook([folder](const QString& path) {
      if (path.startsWith(folder)) throw text::EFCreateError(path, qt_error_string(EACCES));
    });
  }
  driver.Next("dlgStyleSet").Do(RenameBlock).Click("btnOK");
  try {
    // Execute must throw. Reaching the next line means the save went through.
    Execute(set, nullptr, nullptr, nullptr);
    ADD_FAILURE() << "the save did not fail";
  } catch (const text::EFCreateError& e) {
    // The message names the style file and ends with the system text for EACCES.
    EXPECT_TRUE(e.Message().contains(set.StyleFile()));
    EXPECT_TRUE(e.Message().endsWith(qt_error_string(EACCES))) << e.Message().toStdString();
  }
  // The hook and write permission are restored before the checks, so later tests and the temporary
  // folder's cleanup are not affected.
  SetBeforeRenameHook({});
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(ReadFileBytes(set.StyleFile()), fileBytes);
  EXPECT_EQ(OpenDialogs(), 0);

  // A second run shows the caption "Blocks", so the failed save left the edits in the set.
  driver.Next("dlgStyleSet").Do([](QWidget& window) {
    EXPECT_EQ(static_cast<TdlgStyleSet&>(window).StyleFrame()->Root()->Child(0)->Child(1)->Caption, "Blocks");
  }).Click("btnCancel");
  EXPECT_FALSE(Execute(set, nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace tallyfox
