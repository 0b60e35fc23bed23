/*
 * Tests for building a QMenu and a QComboBox from a style set. CreateMenu turns groups into
 * submenus and puts the styles of the first group and of [Default] at the top level. It ends with
 * a separator and the edit action, and keeps the menu's last earlier item. The menu items select
 * their style and raise OnStyleMenuClick, and CreateListEx fills a combo box with groups and
 * indented styles.
 */
#include "takeoff/styles/style_set_controls.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QStringList>

#include "platform/ui/image_list.h"
#include "platform/ui/testing/scripted_message_dialogs.h"

namespace tallyfox {
namespace {

// The menu as text: "-" for a separator, "Caption=data", a submenu as
// "Caption=data>" followed by its items indented.
QStringList MenuText(const QMenu& menu, const QString& indent = {}) {
  QStringList out;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      out << indent + "-";
      continue;
    }
    QString line = indent + action->text();
    if (action->data().isValid()) line += "=" + action->data().toString();
    if (action->menu()) {
      out << line + ">";
      out << MenuText(*action->menu(), indent + "  ");
    } else {
      out << line;
    }
  }
  return out;
}

// Returns the first top-level action with exactly this text, or null.
QAction* Item(const QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

class StyleMenu : public ::testing::Test {
 protected:
  // Replaces the whole set list, so each test starts from only its own lines.
  void SetLines(const QStringList& lines) {
    set.SetList()->Clear();
    for (const QString& line : lines) set.SetList()->Add(line);
  }

  TJebStyleSet set;
  QMenu menu;
  QAction changeStyles{"Change Styles..."};
};

TEST_F(StyleMenu, DefaultSetShowsTheDefaultStyleThenTheEditItem) {
  // With no style file set, LoadStyleSets gives the one Default style with index 1.
  set.LoadStyleSets();
  CreateMenu(set, menu, &changeStyles, nullptr);
  EXPECT_EQ(MenuText(menu), QStringList({"Default=1", "-", "Change Styles..."}));
  // Building again does not take the edit item for a last item to keep.
  CreateMenu(set, menu, &changeStyles, nullptr);
  EXPECT_EQ(MenuText(menu), QStringList({"Default=1", "-", "Change Styles..."}));
}

// Main, the first group, and Default put their styles at the top level. Walls and Roof become
// submenus carrying their group numbers. The Default style gets an icon from the image list, and
// DefaultStyleIndex reads 5, the [Default] group's number.
TEST_F(StyleMenu, GroupsBecomeSubmenusExceptTheFirstAndDefault) {
  SetLines({"[Main]=0", "  Main style=0,0,0,1,2,1", "[Walls]=2", "  Brick=255,0,0,1,2,3", "[Default]=5",
            "  Default=0,3,0,1,2,7", "[Roof]=8", "  Tile=0,0,0,1,2,9"});
  ui::ImageList images(16, 16);
  images.AddMasked(QImage(16, 16, QImage::Format_RGB32));
  images.AddMasked(QImage(16, 16, QImage::Format_RGB32));
  CreateMenu(set, menu, &changeStyles, &images);
  EXPECT_EQ(MenuText(menu), QStringList({"Main style=1", "Walls=2>", "  Brick=3", "Default=7", "Roof=8>", "  Tile=9",
                                         "-", "Change Styles..."}));
  EXPECT_FALSE(Item(menu, "Default")->icon().isNull());
  EXPECT_EQ(set.DefaultStyleIndex(), 5);
  EXPECT_EQ(set.PointStyle(), orskpsCircle);
}

// Of two earlier items only the last, Close, survives, after a separator and with its shortcut and
// handler. Building twice does not repeat it. A menu whose only item is the last one keeps
// nothing.
TEST_F(StyleMenu, KeepsTheMenusLastItemWithItsHandlerAndShortcut) {
  set.LoadStyleSets();
  menu.addAction("Old style");
  int closed = 0;
  QAction* close = menu.addAction("Close", [&] { ++closed; });
  close->setShortcut(QKeySequence("Ctrl+W"));
  CreateMenu(set, menu, &changeStyles, nullptr);
  CreateMenu(set, menu, &changeStyles, nullptr);
  EXPECT_EQ(MenuText(menu), QStringList({"Default=1", "-", "Change Styles...", "-", "Close"}));
  QAction* last = menu.actions().back();
  EXPECT_EQ(last->shortcut(), QKeySequence("Ctrl+W"));
  last->trigger();
  EXPECT_EQ(closed, 1);

  QMenu single;
  single.addAction("Only");
  CreateMenu(set, single, &changeStyles, nullptr);
  EXPECT_EQ(MenuText(single), QStringList({"Default=1", "-", "Change Styles..."}));
}

TEST_F(StyleMenu, StyleItemSelectsItsStyleAndRaisesTheClickEvent) {
  SetLines({"[Default]=0", "  Default=0,0,0,1,2,1", "[Walls]=2", "  Brick=255,5,0,1,2,3"});
  std::vector<std::pair<int, QObject*>> clicks;
  set.OnStyleMenuClick = [&](int index, QObject* sender) { clicks.emplace_back(index, sender); };
  CreateMenu(set, menu, &changeStyles, nullptr);
  QAction* brick = Item(*Item(menu, "Walls")->menu(), "Brick");
  ASSERT_NE(brick, nullptr);
  // Triggering the item selects style 3 with its colour 255 and passes the action itself as
  // sender.
  brick->trigger();
  EXPECT_EQ(set.StyleIndex(), 3);
  EXPECT_EQ(set.LineColor(), 255);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], std::make_pair(3, static_cast<QObject*>(brick)));

  // A failing handler is shown, not passed into the event loop.
  ui::testing::ScriptedMessageDialogs dialogs;
  dialogs.Expect("no luck", ui::mrOk);
  set.OnStyleMenuClick = [](int, QObject*) { throw Exception("no luck"); };
  // The style is still selected, index 1, although the handler throws. The scripted dialog answers
  // the shown error with OK.
  Item(menu, "Default")->trigger();
  EXPECT_EQ(set.StyleIndex(), 1);
}

// The old entry is removed. A group whose header value is not a number ("x") still lists, without
// data and unindented, while styles carry their index and indent 1 in kStyleIndentRole.
TEST(StyleCombo, GroupsUnindentedWithoutDataStylesIndentedWithTheirIndex) {
  TJebStyleSet set;
  for (const char* line : {"[Default]=0", "  Default=0,0,0,1,2,1", "[Walls]=x", "  Brick=0,0,0,1,2,9"}) {
    set.SetList()->Add(line);
  }
  QComboBox combo;
  combo.addItem("old");
  CreateListEx(set, combo);
  ASSERT_EQ(combo.count(), 4);
  const struct {
    const char* text;
    QVariant data;
    int indent;
  } expected[] = {{"Default", {}, 0}, {"Default", 1, 1}, {"Walls", {}, 0}, {"Brick", 9, 1}};
  for (int i = 0; i < combo.count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(combo.itemText(i), expected[i].text);
    EXPECT_EQ(combo.itemData(i), expected[i].data);
    EXPECT_EQ(combo.itemData(i, kStyleIndentRole).toInt(), expected[i].indent);
  }
}

}  // namespace
}  // namespace tallyfox
