/*
 * Checks the style widget factory returned by StyleWidgets(). It must build the concrete palette,
 * fill display and legend under the given parent, and its two image lists must hold drawn pictures
 * of the expected sizes. The style editor it installs must open the style-set dialog and add a
 * style. A last test checks that the example panel paints through its OnPaint hook. Every picture
 * check goes through HasBlack, which counts a pixel as drawn when it is fully opaque and dark.
 */
#include "takeoff/styles/style_widgets.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTemporaryDir>

#include "platform/ui/buttons.h"
#include "platform/ui/image_list.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "takeoff/styles/dlg_style_set.h"
#include "takeoff/styles/fill_style_display.h"
#include "takeoff/styles/style_example_panel.h"
#include "takeoff/styles/style_images.h"
#include "takeoff/styles/style_legend.h"
#include "takeoff/styles/style_palette.h"

namespace tallyfox {
namespace {

// Scans the rectangle from top-left to bottom-right inclusive and stops at the first fully opaque
// pixel whose gray level is below 64. QRect(12, 12, 1, 1) therefore tests exactly pixel (12, 12).
bool HasBlack(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qAlpha(image.pixel(x, y)) == 255 && qGray(image.pixel(x, y)) < 64) return true;
    }
  }
  return false;
}

TEST(StyleWidgets, TheFactoryBuildsTheRealWidgets) {
  QWidget parent;
  IStyleWidgetFactory& widgets = StyleWidgets();
  IStylePalette* palette = widgets.CreatePalette(&parent);
  // The factory hands back interfaces, so dynamic_cast proves which concrete class stands behind
  // each one; a null cast fails the check.
  EXPECT_NE(dynamic_cast<TJebStylePalette*>(palette), nullptr);
  EXPECT_EQ(palette->Widget()->parentWidget(), &parent);
  EXPECT_NE(dynamic_cast<TFillStyleDisplay*>(widgets.CreateFillStyleDisplay(&parent)), nullptr);
  IStyleLegend* legend = widgets.CreateStyleLegend(&parent);
  EXPECT_NE(dynamic_cast<TStyleLegendDlg*>(legend), nullptr);
  // A freshly built legend starts hidden.
  EXPECT_FALSE(legend->LegendVisible());
}

TEST(StyleWidgets, SeventeenPicturesOfSymbolsAndLines) {
  const ui::ImageList& images = StyleWidgets().StyleImages();
  ASSERT_EQ(images.Count(), kStyleImageCount);
  EXPECT_EQ(images.Width(), 24);
  // Each picture needs at least one dark opaque pixel in its 24 by 24 square. The index is
  // streamed so that a failure names the blank picture.
  for (int i = 0; i < kStyleImageCount; ++i) EXPECT_TRUE(HasBlack(images.Image(i), QRect(0, 0, 24, 24))) << i;
  // The cross has its centre; the X does not have its top middle; a line image its middle row.
  EXPECT_TRUE(HasBlack(images.Image(0), QRect(12, 12, 1, 1)));
  EXPECT_FALSE(HasBlack(images.Image(1), QRect(12, 3, 1, 1)));
  // The line picture must be a horizontal stroke: dark pixels in rows 11 and 12 from x 2 to 21,
  // and nothing in the top eight rows.
  EXPECT_TRUE(HasBlack(images.Image(kLineStyleImageBase), QRect(2, 11, 20, 2)));
  EXPECT_FALSE(HasBlack(images.Image(kLineStyleImageBase), QRect(0, 0, 24, 8)));
}

TEST(StyleWidgets, AGroupAndAStylePictureForMenusAndTheEditor) {
  const ui::ImageList& images = StyleWidgets().StyleTreeImages();
  ASSERT_EQ(images.Count(), 2);
  EXPECT_EQ(images.Width(), 20);
  // Two calls return the same object, so the tree image list is built once and then reused.
  EXPECT_EQ(&images, &StyleWidgets().StyleTreeImages());  // built once
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(HasBlack(images.Image(i), QRect(0, 0, 20, 20))) << i;
}

TEST(StyleWidgets, TheInstalledEditorRunsTheStyleSetDialog) {
  QTemporaryDir dir;
  TJebStyleSet set;
  // Settings and style files live in the temporary folder, so the test writes nothing outside it.
  set.INIFile = dir.filePath("settings.ini");
  set.UseINI = true;
  set.SetStyleFile(dir.filePath("styles.sty"));
  ASSERT_TRUE(set.LoadStyleSets());
  QWidget parent;
  StyleWidgets().InstallStyleEditor(set, &parent, nullptr, &StyleWidgets().StyleImages());
  ui::testing::ModalDriver driver;
  // The steps are queued before Execute opens the dialog. The lambda runs inside the window named
  // dlgStyleSet, and btnOK is then clicked to close it.
  driver.Next("dlgStyleSet").Do([&parent](QWidget& window) {
    EXPECT_EQ(window.parentWidget(), &parent);
    TfrmStyleSet& frame = *static_cast<TdlgStyleSet&>(window).StyleFrame();
    EXPECT_FALSE(frame.cmbPointStyle->itemIcon(0).isNull());
    EXPECT_TRUE(frame.cmbPointStyle->itemIcon(12).isNull());  // custom text has no picture
    frame.SelectNode(frame.Root()->Child(0));
    frame.btnAddStyle->click();
  }).Click("btnOK");
  EXPECT_TRUE(set.Execute());
  // The new style carries an identity after its (empty) custom text.
  const QString added = set.SetList()->Strings(2);
  // The saved line starts with two spaces, the name and the numeric fields, then the empty custom
  // text; StyleLineIdentity reads the identity written after it.
  EXPECT_TRUE(added.startsWith("  New=0,0,0,1,3,2,3,,")) << added.toStdString();
  EXPECT_FALSE(StyleLineIdentity(added).isEmpty());
  EXPECT_EQ(set.StyleIndex(), 2);
}

TEST(StyleExamplePanel, ItsPaintRaisesOnPaintWhichPaintsThePreview) {
  TJebStyleExamplePanel panel;
  panel.resize(80, 40);
  panel.LineColor = 255;
  panel.FillStyle = 0;
  int paints = 0;
  // The hook counts its calls and paints the preview into the panel. grab forces a paint, so at
  // least one call must be seen.
  panel.OnPaint = [&] {
    ++paints;
    panel.PaintStyle(&panel);
  };
  const QImage image = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GE(paints, 1);
  // LineColor 255 comes out as opaque 0xFFFF0000, both at the fill square's point (60, 20) and on
  // the frame at the left edge.
  EXPECT_EQ(image.pixel(60, 20), 0xFFFF0000u);  // the fill square
  EXPECT_EQ(image.pixel(0, 20), 0xFFFF0000u);   // the frame
}

}  // namespace
}  // namespace tallyfox
