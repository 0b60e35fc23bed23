/*
 * Tests that the colour box shows named colours by name and other colours as hex text. They also
 * test that setting a colour in code raises no OnChange, and that the Custom entry asks the colour
 * dialog.
 */
#include "foundation/controls/color_box.h"

#include "platform/ui/testing/modal_driver.h"

#include <QColorDialog>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;

TEST(ColorBox, NamedColoursAndAnUnknownOneKeptExactly) {
  TColorBox box;
  int changes = 0;
  box.OnChange = [&changes](QObject*) { ++changes; };
  box.SetSelected(255);
  EXPECT_EQ(box.currentText(), "Red");
  box.SetSelected(0xC0DCC0);
  EXPECT_EQ(box.currentText(), "Money Green");
  box.SetSelected(0x123456);
  EXPECT_EQ(box.Selected(), 0x123456);
  // The value keeps red in its low byte, so 0x123456 reads as "#563412".
  EXPECT_EQ(box.currentText(), "#563412");
  const int items = box.count();
  box.SetSelected(0x654321);  // the custom entry is reused
  EXPECT_EQ(box.count(), items);
  // Setting the colour in code raises no OnChange; only a user choice below does.
  EXPECT_EQ(changes, 0);

  emit box.activated(box.findText("Blue"));
  EXPECT_EQ(box.Selected(), 0xFF0000);
  EXPECT_EQ(changes, 1);
}

TEST(ColorBox, CustomAsksTheColourDialog) {
  TColorBox box;
  box.SetSelected(0);
  ModalDriver driver;
  // The driver handles the next modal window named ColorDialog, picking a colour and accepting.
  driver.Next("ColorDialog").Do([](QWidget& window) {
    auto& dialog = static_cast<QColorDialog&>(window);
    EXPECT_TRUE(dialog.testOption(QColorDialog::DontUseNativeDialog));
    dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog.accept();
  });
  emit box.activated(box.findText("Custom..."));
  // Red 0x12 lands in the low byte, giving 0x563412.
  EXPECT_EQ(box.Selected(), 0x563412);

  driver.Next("ColorDialog").Do([](QWidget& window) { static_cast<QDialog&>(window).reject(); });
  emit box.activated(box.findText("Custom..."));
  // A rejected dialog keeps the colour chosen before.
  EXPECT_EQ(box.Selected(), 0x563412);
  EXPECT_EQ(box.currentText(), "#123456");
}

}  // namespace
}  // namespace tallyfox
