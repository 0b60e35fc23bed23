#include "platform/ui/widget_steps.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace tallyfox::ui {
namespace {

// A window with a name box that counts what is typed into it, and a tree
// of drawings whose details share a name.
class Window : public QWidget {
 public:
  Window() {
    setObjectName("dlgTest");
    edit = new QLineEdit("Old", this);
    edit->setObjectName("edtName");
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { edited << text; });
    locked = new QLineEdit(this);
    locked->setObjectName("edtLocked");
    locked->setEnabled(false);
    notes = new QPlainTextEdit("Old notes", this);
    notes->setObjectName("memNotes");
    tree = new QTreeWidget(this);
    tree->setObjectName("tvDrawings");
    auto* root = new QTreeWidgetItem(tree, {"Drawing Names"});
    site = new QTreeWidgetItem(root, {"Site"});
    siteY = new QTreeWidgetItem(site, {"Y"});
    plan = new QTreeWidgetItem(root, {"Plan 1/8"});
    planY = new QTreeWidgetItem(plan, {"Y"});
  }
  QLineEdit* edit;
  QLineEdit* locked;
  QPlainTextEdit* notes;
  QTreeWidget* tree;
  QTreeWidgetItem* site;
  QTreeWidgetItem* siteY;
  QTreeWidgetItem* plan;
  QTreeWidgetItem* planY;
  QStringList edited;
};

TEST(WidgetSteps, TextIsTypedWithTheEditingSignalsAndOnlyWhereAPersonCanType) {
  Window window;
  window.show();
  EXPECT_EQ(SetWidgetText(window, "edtName", "Plan A"), "");
  EXPECT_EQ(window.edit->text(), "Plan A");
  EXPECT_EQ(window.edited, QStringList({"Plan A"}));
  EXPECT_EQ(SetWidgetText(window, "edtName", ""), "");
  EXPECT_EQ(window.edit->text(), "");
  EXPECT_EQ(window.edited.size(), 2);
  EXPECT_EQ(SetWidgetText(window, "memNotes", "New"), "");
  EXPECT_EQ(window.notes->toPlainText(), "New");

  EXPECT_EQ(SetWidgetText(window, "edtLocked", "x"), "widget \"edtLocked\" is disabled");
  window.locked->setEnabled(true);
  window.locked->setReadOnly(true);
  EXPECT_EQ(SetWidgetText(window, "edtLocked", "x"), "widget \"edtLocked\" is read-only");
  EXPECT_EQ(window.locked->text(), "");
}

TEST(WidgetSteps, ATreeNodeIsChosenByItsTextOrItsPath) {
  Window window;
  window.show();
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "Site"), "");
  EXPECT_EQ(window.tree->currentItem(), window.site);
  EXPECT_TRUE(window.site->isSelected());
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "Plan 1/8/Y"), "");
  EXPECT_EQ(window.tree->currentItem(), window.planY);
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "Drawing Names/Site/Y"), "");
  EXPECT_EQ(window.tree->currentItem(), window.siteY);
  // Neither an ambiguous nor an unknown node moves the selection.
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "Y"),
            "several nodes of tree \"tvDrawings\" are \"Y\"; name the node with its parents, \"Parent/Node\"");
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "ite/Y"), "tree \"tvDrawings\" has no node \"ite/Y\"");
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", 1), "a node of tree \"tvDrawings\" is chosen by its text");
  EXPECT_EQ(window.tree->currentItem(), window.siteY);
}

TEST(WidgetSteps, APageIsChosenByItsCaption) {
  QWidget window;
  auto* pages = new QTabWidget(&window);
  pages->setObjectName("pcSetup");
  for (const char* caption : {"&Options", "Cursor Style", "&Styles"}) pages->addTab(new QWidget, caption);
  EXPECT_EQ(SelectWidgetItem(window, "pcSetup", "Styles"), "");
  EXPECT_EQ(pages->currentIndex(), 2);
  EXPECT_EQ(SelectWidgetItem(window, "pcSetup", "Cursor Style"), "");
  EXPECT_EQ(pages->currentIndex(), 1);
  EXPECT_EQ(SelectWidgetItem(window, "pcSetup", "Themes"), "tab widget \"pcSetup\" has no page \"Themes\"");
  EXPECT_EQ(pages->currentIndex(), 1);
}

}  // namespace
}  // namespace tallyfox::ui
