/*
 * Tests the widget steps: functions that act on a window's widgets by object name, as a person
 * would. Each returns an empty string on success, or a sentence saying why the step could not be
 * done. Window builds one form holding most of the kinds the steps handle. Each test shows it,
 * drives it through the steps, and checks both the returned text and that a refused step left the
 * widgets as they were. The cases cover typing, choosing tree nodes by text, path or place,
 * refusing hidden and disabled widgets, menu paths, tab pages and combo items.
 */
#include "platform/ui/widget_steps.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace tallyfox::ui {
namespace {

// A window with a name box that counts what is typed into it, a tree of
// drawings whose details share a name (and a drawing named like a path), a
// menu bar, and buttons that are hidden or disabled.
class Window : public QWidget {
 public:
  // The tree is fully expanded and then Site/Y alone is folded, so Folded is the one node under a
  // collapsed parent. Site and Plan 1/8 each have a child Y, and "Drawing Names" is the only
  // top-level node, so every place starts with 0.
  Window() {
    setObjectName("dlgTest");
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* drawing = bar->addMenu("&Drawing");
    scale = drawing->addAction("Scale...");
    connect(scale, &QAction::triggered, this, [this] { ++scaled; });
    view = bar->addMenu("&View");
    showHidden = view->addAction("Show Hidden");
    showHidden->setCheckable(true);
    showHidden->setChecked(true);
    edit = new QLineEdit("Old", this);
    edit->setObjectName("edtName");
    // Only textEdited is recorded. Qt sends it for edits made through the editing functions, not
    // for setText, so the list shows whether a step really typed.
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
    siteSlashY = new QTreeWidgetItem(root, {"Site/Y"});
    folded = new QTreeWidgetItem(siteSlashY, {"Folded"});
    tree->expandAll();
    siteSlashY->setExpanded(false);
    hidden = new QPushButton("Hidden", this);
    hidden->setObjectName("btnHidden");
    hidden->hide();
    off = new QCheckBox("Off", this);
    off->setObjectName("chkOff");
    off->setEnabled(false);
    // The hidden button and the disabled check box are still children of the window, so a step
    // finds them by name and must refuse them for their state.
    for (QWidget* widget : std::initializer_list<QWidget*>{edit, locked, notes, tree, hidden, off})
      layout->addWidget(widget);
  }
  QAction* scale;
  QMenu* view;
  QAction* showHidden;
  int scaled = 0;
  QPushButton* hidden;
  QCheckBox* off;
  QTreeWidgetItem* siteSlashY;
  QTreeWidgetItem* folded;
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
  // Success is the empty string. The typed text arrives through textEdited exactly once.
  EXPECT_EQ(SetWidgetText(window, "edtName", "Plan A"), "");
  EXPECT_EQ(window.edit->text(), "Plan A");
  EXPECT_EQ(window.edited, QStringList({"Plan A"}));
  // Typing an empty string deletes the selected text and still counts as an edit, adding a second
  // entry.
  EXPECT_EQ(SetWidgetText(window, "edtName", ""), "");
  EXPECT_EQ(window.edit->text(), "");
  EXPECT_EQ(window.edited.size(), 2);
  EXPECT_EQ(SetWidgetText(window, "memNotes", "New"), "");
  EXPECT_EQ(window.notes->toPlainText(), "New");

  // The disabled state is reported first. Once the box is enabled but read-only, the text is still
  // refused and the box stays empty.
  EXPECT_EQ(SetWidgetText(window, "edtLocked", "x"), "widget \"edtLocked\" of \"dlgTest\" is disabled");
  window.locked->setEnabled(true);
  window.locked->setReadOnly(true);
  EXPECT_EQ(SetWidgetText(window, "edtLocked", "x"), "widget \"edtLocked\" is read-only");
  EXPECT_EQ(window.locked->text(), "");
}

TEST(WidgetSteps, ATreeNodeIsChosenByItsTextOrItsPath) {
  Window window;
  window.show();
  // A bare text matches a node whose whole text it is, or the last parts of its slash-joined path.
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "Site"), "");
  EXPECT_EQ(window.tree->currentItem(), window.site);
  EXPECT_TRUE(window.site->isSelected());
  // "Plan 1/8/Y" matches planY as the tail of "Drawing Names/Plan 1/8/Y", even though the
  // drawing's own name holds a slash.
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "Plan 1/8/Y"), "");
  EXPECT_EQ(window.tree->currentItem(), window.planY);
  // A full path from the top node is accepted as well.
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "Drawing Names/Plan 1/8"), "");
  EXPECT_EQ(window.tree->currentItem(), window.plan);
  // Neither an ambiguous nor an unknown node moves the selection.
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "Y"),
            "several nodes of tree \"tvDrawings\" are \"Y\"; name the node with its parents, \"Parent/Node\"");
  // "ite/Y" matches nothing: a tail must start right after a slash, and in ".../Site/Y" the
  // character before "ite" is S.
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "ite/Y"), "tree \"tvDrawings\" has no node \"ite/Y\"");
  // "Site/Y", a drawing's name, is also the path of Site's detail Y.
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "Site/Y"),
            "several nodes of tree \"tvDrawings\" are \"Site/Y\"; name the node with its parents, \"Parent/Node\"");
  // The refused steps left plan, the last node chosen, as the current item.
  EXPECT_EQ(window.tree->currentItem(), window.plan);
}

TEST(WidgetSteps, ATreeNodeIsChosenByItsPlace) {
  Window window;
  window.show();
  // A place is a list of indexes from the top level down: {0, 2} is the third child of the top
  // node, Site/Y.
  EXPECT_EQ(SelectWidgetNode(window, "tvDrawings", {0, 2}), "");
  EXPECT_EQ(window.tree->currentItem(), window.siteSlashY);
  EXPECT_EQ(SelectWidgetNode(window, "tvDrawings", {0, 0, 0}), "");
  EXPECT_EQ(window.tree->currentItem(), window.siteY);
  // The index form on a tree chooses a top-level node.
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", 0), "");
  EXPECT_EQ(window.tree->currentItem(), window.tree->topLevelItem(0));
  // A place past the nodes, or under a folded node, moves nothing.
  EXPECT_EQ(SelectWidgetNode(window, "tvDrawings", {0, 3}), "tree \"tvDrawings\" has no node at 0/3");
  // An empty place names no node, so the place in the message is empty too.
  EXPECT_EQ(SelectWidgetNode(window, "tvDrawings", {}), "tree \"tvDrawings\" has no node at ");
  // Folded exists, but its parent is collapsed, so it counts as hidden whether it is named by
  // place or by text.
  EXPECT_EQ(SelectWidgetNode(window, "tvDrawings", {0, 2, 0}), "node at 0/2/0 of tree \"tvDrawings\" is hidden");
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "Folded"), "node \"Folded\" of tree \"tvDrawings\" is hidden");
  window.plan->setDisabled(true);
  // Disabling plan makes its place refused as disabled rather than hidden.
  EXPECT_EQ(SelectWidgetNode(window, "tvDrawings", {0, 1}), "node at 0/1 of tree \"tvDrawings\" is disabled");
  // None of the refused steps moved the current item off the top node.
  EXPECT_EQ(window.tree->currentItem(), window.tree->topLevelItem(0));
}

// A step reaches only what a person can: a hidden or disabled widget is
// named with its state and left as it was.
TEST(WidgetSteps, HiddenAndDisabledWidgetsAreRefused) {
  Window window;
  window.show();
  int clicks = 0;
  QObject::connect(window.hidden, &QPushButton::clicked, [&] { ++clicks; });
  // The hidden button is refused, and its clicked signal never fires.
  EXPECT_EQ(ClickWidget(window, "btnHidden"), "widget \"btnHidden\" of \"dlgTest\" is hidden");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(SetWidgetChecked(window, "chkOff", true), "widget \"chkOff\" of \"dlgTest\" is disabled");
  EXPECT_FALSE(window.off->isChecked());
  window.tree->hide();
  // Hiding the tree refuses both tree steps before any node is looked at. This window's tree was
  // never clicked, so it has no current item.
  EXPECT_EQ(SelectWidgetItem(window, "tvDrawings", "Site"), "widget \"tvDrawings\" of \"dlgTest\" is hidden");
  EXPECT_EQ(SelectWidgetNode(window, "tvDrawings", {0}), "widget \"tvDrawings\" of \"dlgTest\" is hidden");
  EXPECT_EQ(window.tree->currentItem(), nullptr);
  window.edit->setEnabled(false);
  EXPECT_EQ(SetWidgetText(window, "edtName", "New"), "widget \"edtName\" of \"dlgTest\" is disabled");
  // The box still holds "Old", the text the constructor gave it.
  EXPECT_EQ(window.edit->text(), "Old");
}

TEST(WidgetSteps, AMenuItemIsChosenByItsCaptionsPath) {
  Window window;
  window.show();
  // Captions are compared without their & marks, so "Drawing" names "&Drawing".
  EXPECT_EQ(ChooseMenuItem(window, "Drawing/Scale..."), "");
  EXPECT_EQ(window.scaled, 1);
  EXPECT_EQ(ChooseMenuItem(window, "View/Show Hidden"), "");
  // Triggering a checkable action toggles it, so Show Hidden, checked at the start, turns off.
  EXPECT_FALSE(window.showHidden->isChecked());
  EXPECT_EQ(ChooseMenuItem(window, "Drawing/Rotate"), "\"dlgTest\" has no menu item \"Drawing/Rotate\"");
  // A path that ends on a submenu is refused rather than opened.
  EXPECT_EQ(ChooseMenuItem(window, "Drawing"), "\"Drawing\" of \"dlgTest\" is a menu, not an item");
  window.scale->setEnabled(false);
  EXPECT_EQ(ChooseMenuItem(window, "Drawing/Scale..."), "menu item \"Drawing/Scale...\" of \"dlgTest\" is disabled");
  window.view->setEnabled(false);
  // A disabled menu is reported at the part of the path that reached it, before its items are
  // looked at.
  EXPECT_EQ(ChooseMenuItem(window, "View/Show Hidden"), "menu \"View\" of \"dlgTest\" is disabled");
  // Neither refused step ran an action.
  EXPECT_EQ(window.scaled, 1);
  EXPECT_FALSE(window.showHidden->isChecked());
}

TEST(WidgetSteps, APageIsChosenByItsCaption) {
  QWidget window;
  auto* pages = new QTabWidget(&window);
  pages->setObjectName("pcSetup");
  // The & marks are dropped before comparing, so "Styles" finds "&Styles" at index 2.
  for (const char* caption : {"&Options", "Cursor Style", "&Styles"}) pages->addTab(new QWidget, caption);
  window.show();
  EXPECT_EQ(SelectWidgetItem(window, "pcSetup", "Styles"), "");
  EXPECT_EQ(pages->currentIndex(), 2);
  EXPECT_EQ(SelectWidgetItem(window, "pcSetup", "Cursor Style"), "");
  EXPECT_EQ(pages->currentIndex(), 1);
  // An unknown caption is refused and leaves page 1 current.
  EXPECT_EQ(SelectWidgetItem(window, "pcSetup", "Themes"), "tab widget \"pcSetup\" has no page \"Themes\"");
  EXPECT_EQ(pages->currentIndex(), 1);
}

// A list's item is chosen as a person chooses it: its choice handlers
// (activated) run for every way a step names the item, also for the item
// already shown, and an item the list lacks is refused.
TEST(WidgetSteps, AComboBoxItemIsChosenWithTheHandlersOfAChoice) {
  QWidget window;
  window.setObjectName("dlgTest");
  auto* combo = new QComboBox(&window);
  combo->setObjectName("cmbRounding");
  combo->addItems({"None", "10cm", "50cm"});
  QStringList chosen;
  QObject::connect(combo, &QComboBox::activated, [&](int index) { chosen << combo->itemText(index); });
  QStringList texts;
  QObject::connect(combo, &QComboBox::textActivated, [&](const QString& text) { texts << text; });
  window.show();
  // The steps name the item by text ("10cm"), by index (2), and by text through SetWidgetText
  // ("50cm"). The third repeats the item already current and still counts as a choice, giving
  // three entries.
  EXPECT_EQ(SelectWidgetItem(window, "cmbRounding", "10cm"), "");
  EXPECT_EQ(SelectWidgetItem(window, "cmbRounding", 2), "");
  EXPECT_EQ(SetWidgetText(window, "cmbRounding", "50cm"), "");
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(chosen, QStringList({"10cm", "50cm", "50cm"}));
  // textActivated carries the same texts, in the same order, as activated.
  EXPECT_EQ(texts, chosen);
  EXPECT_EQ(SelectWidgetItem(window, "cmbRounding", "1m"), "combo box \"cmbRounding\" has no item \"1m\"");
  // Index 3 is one past the last item, so it is refused like an unknown text, with no signal and
  // no change.
  EXPECT_EQ(SelectWidgetItem(window, "cmbRounding", 3), "combo box \"cmbRounding\" has no item 3");
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(chosen.size(), 3);
}

}  // namespace
}  // namespace tallyfox::ui
