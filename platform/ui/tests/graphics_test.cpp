// Bitmaps, cursors, image lists, fonts and themes.
#include "platform/base/exception.h"
#include "platform/ui/bitmaps.h"
#include "platform/ui/cursor_table.h"
#include "platform/ui/fonts.h"
#include "platform/ui/image_list.h"
#include "platform/ui/themes.h"

#include <QApplication>
#include <QProxyStyle>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <gtest/gtest.h>

namespace tallyfox::ui {
namespace {

TEST(CursorTest, MaskAndColourCombineAsTheScreenDoes) {
  QImage mask(2, 2, QImage::Format_RGB32);
  QImage colour(2, 2, QImage::Format_RGB32);
  // Traced per pixel: a white mask with black colour becomes transparent, and a black mask shows
  // the colour opaque. A white mask with white colour, the inverting case, is drawn as opaque
  // white.
  mask.setPixel(0, 0, qRgb(255, 255, 255));  // screen shows through
  colour.setPixel(0, 0, qRgb(0, 0, 0));
  mask.setPixel(1, 0, qRgb(0, 0, 0));  // colour shown
  colour.setPixel(1, 0, qRgb(255, 0, 0));
  mask.setPixel(0, 1, qRgb(0, 0, 0));  // black shown
  colour.setPixel(0, 1, qRgb(0, 0, 0));
  mask.setPixel(1, 1, qRgb(255, 255, 255));  // inverting pixel: drawn
  colour.setPixel(1, 1, qRgb(255, 255, 255));
  const QImage image = CursorImage(mask, colour);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(image.pixel(1, 0), qRgba(255, 0, 0, 255));
  EXPECT_EQ(image.pixel(0, 1), qRgba(0, 0, 0, 255));
  EXPECT_EQ(image.pixel(1, 1), qRgba(255, 255, 255, 255));
  const QCursor cursor = CursorFromBitmaps(mask, colour, QPoint(1, 1));
  EXPECT_EQ(cursor.hotSpot(), QPoint(1, 1));
}

TEST(CursorTableTest, NumbersGiveTheirCursorsAndUnknownOnesTheArrow) {
  // 4001 is an arbitrary number registered only by this test.
  RegisterScreenCursor(4001, QCursor(Qt::CrossCursor));
  EXPECT_TRUE(HasScreenCursor(4001));
  EXPECT_EQ(ScreenCursorNumber(4001).shape(), Qt::CrossCursor);
  // 4002 was never registered, so the arrow is returned rather than a failure.
  EXPECT_EQ(ScreenCursorNumber(4002).shape(), Qt::ArrowCursor);
  RemoveScreenCursor(4001);
  EXPECT_FALSE(HasScreenCursor(4001));
  // After removal the number falls back to the arrow like any unknown one.
  EXPECT_EQ(ScreenCursorNumber(4001).shape(), Qt::ArrowCursor);
}

TEST(BitmapResourceTest, AMissingResourceRaises) {
  EXPECT_THROW(BitmapResource("no_such.bmp"), Exception);
}

TEST(ImageListTest, AStripBecomesImagesWithTheTransparentColourCleared) {
  QImage strip(6, 2, QImage::Format_RGB32);
  strip.fill(qRgb(255, 0, 255));
  strip.setPixel(1, 0, qRgb(0, 0, 255));
  strip.setPixel(4, 1, qRgb(0, 255, 0));
  // Images are 3 by 2, so the 6 by 2 strip yields two images per AddMasked call, and each call
  // returns the index of its first image.
  ImageList list(3, 2);
  // The bottom-left pixel is magenta, so magenta is cleared and the blue pixel at (1, 0) stays
  // opaque in image 0.
  EXPECT_EQ(list.AddMasked(strip), 0);  // bottom-left pixel is the transparent colour
  // With blue given as the transparent colour, the second pair, images 2 and 3, clears blue and
  // keeps magenta opaque.
  EXPECT_EQ(list.AddMasked(strip, QColor(0, 0, 255)), 2);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(qAlpha(list.Image(0).pixel(0, 0)), 0);
  EXPECT_EQ(list.Image(0).pixel(1, 0), qRgba(0, 0, 255, 255));
  EXPECT_EQ(list.Image(1).pixel(1, 1), qRgba(0, 255, 0, 255));
  EXPECT_EQ(qAlpha(list.Image(2).pixel(1, 0)), 0);
  EXPECT_EQ(list.Image(2).pixel(0, 0), qRgba(255, 0, 255, 255));
  // Index 4 is past the four images and gives a null image.
  EXPECT_TRUE(list.Image(4).isNull());
  // A 2 by 2 image is narrower than one 3-pixel image, so nothing is added and -1 is returned.
  EXPECT_EQ(list.AddMasked(QImage(2, 2, QImage::Format_RGB32)), -1);

  QImage target(3, 2, QImage::Format_RGB32);
  target.fill(Qt::white);
  QPainter painter(&target);
  // Drawing image 0 leaves the white target showing through the cleared pixel and paints the blue
  // one.
  list.Draw(painter, 0, 0, 0);
  painter.end();
  EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(target.pixel(1, 0), qRgb(0, 0, 255));
}

TEST(FontTest, WindowsFamiliesAreSubstitutedAndHeightsAreCharacterHeights) {
  // Windows family names are expected to resolve to the installed substitutes, while Courier New
  // has no substitute listed.
  EXPECT_EQ(QFontInfo(QFont("Arial")).family(), "Liberation Sans");
  EXPECT_TRUE(QFontInfo(QFont("Tahoma")).family().startsWith("DejaVu Sans"));
  EXPECT_EQ(QFontInfo(QFont("MS Sans Serif")).family(), "Liberation Sans");
  EXPECT_TRUE(FontSubstitutes("Courier New").isEmpty());

  // A negative height, -11, becomes a pixel size of 11.
  EXPECT_EQ(MakeFont("Tahoma", -11).pixelSize(), 11);
  const QFont cell = MakeFont("Arial", 16);
  const QFontMetrics metrics(cell);
  // A positive height is the character height, ascent plus descent, which must come within 1 pixel
  // of 16.
  EXPECT_NEAR(metrics.ascent() + metrics.descent(), 16, 1);
}

TEST(ThemeTest, TheAddInsThemeNamesAreThemesOfTheirOwn) {
  const QStringList addInThemes{"Metro Blue",     "Lavender Classico",   "Smokey Quartz Kamri", "Iceberg Classico",
                                "Saphire Kamri",  "Amethyst Kamri",      "Cyan Dusk",           "Aqua Light Slate",
                                "Emerald Light Slate", "Slate Classico", "Turquoise Gray",      "Ruby Graphite",
                                "Golden Graphite"};
  // The add-in themes are listed in this order after the first three names.
  EXPECT_EQ(ThemeNames().mid(3), addInThemes);
  for (const QString& name : addInThemes) {
    // Every add-in theme must switch, report its own name and run on Fusion under a QProxyStyle.
    ASSERT_TRUE(SetTheme(name)) << name.toStdString();
    EXPECT_EQ(CurrentTheme(), name);
    // Fusion, under the proxy that outlines its indicators.
    const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name().toLower(), "fusion");
  }
  ASSERT_TRUE(SetTheme("Ruby Graphite"));
  EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 100);
  // Ruby Graphite is a dark theme with its own highlight colour, while Metro Blue is light.
  EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(0xB02A3A));
  ASSERT_TRUE(SetTheme("Metro Blue"));
  EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 150);
  // Switches back to Windows so later tests do not inherit an add-in theme.
  ASSERT_TRUE(SetTheme("Windows"));
}

TEST(ThemeTest, ThemesSwitchByNameAndUnknownNamesChangeNothing) {
  ASSERT_TRUE(SetTheme("Dark"));
  EXPECT_EQ(CurrentTheme(), "Dark");
  EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 100);
  // An unknown name returns false and leaves the current theme as Dark.
  EXPECT_FALSE(SetTheme("No Such Theme"));
  EXPECT_EQ(CurrentTheme(), "Dark");
  // Names match without regard to case, and CurrentTheme then reports the listed spelling,
  // "Windows".
  ASSERT_TRUE(SetTheme("windows"));
  EXPECT_EQ(CurrentTheme(), "Windows");
  EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 150);
}

}  // namespace
}  // namespace tallyfox::ui
