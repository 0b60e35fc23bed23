// Pixel tests: the label and memo keep their own text colour under a theme.
#include "foundation/controls/jeb_negative_edit.h"

#include "platform/ui/themes.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace tallyfox {
namespace {

// Counts the pixels the predicate accepts, row by row; the tests compare these counts with
// thresholds, not exact images.
int CountPixels(const QImage& image, const std::function<bool(QColor)>& match) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += match(image.pixelColor(x, y)) ? 1 : 0;
  }
  return count;
}

// A pure red (255,0,0) counts as Reddish. Light text of lightness above 180 is counted by Light
// instead.
bool Reddish(QColor c) { return c.red() > 180 && c.green() < 70 && c.blue() < 70; }
bool Light(QColor c) { return c.lightness() > 180; }

// With antialiasing off, glyph edges aren't blended with the background, so text pixels carry the
// exact font colour. Bold 24-pixel text gives enough pixels to pass the thresholds of 50.
QFont SharpFont() {
  QFont font("DejaVu Sans");
  font.setPixelSize(24);
  font.setBold(true);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

class NegativeEditTest : public ::testing::Test {
 protected:
  // Every test runs under the Dark theme. TearDown switches back to Windows so later tests don't
  // inherit Dark.
  void SetUp() override { ASSERT_TRUE(ui::SetTheme("Dark")); }
  void TearDown() override { ui::SetTheme("Windows"); }

  // A red label of large, unsmoothed text, so its pixels show plain colours.
  static void MakeRedLabel(TJebNegLabel& label, const QString& text) {
    label.setFont(SharpFont());
    label.setText(text);
    label.SetFontColor(Qt::red);
    label.resize(200, 40);
  }
};

TEST_F(NegativeEditTest, ARedLabelStaysRedUnderADarkTheme) {
  TJebNegLabel label;
  MakeRedLabel(label, "Area 12,50");
  // With its own colour the label draws no light pixel: the dark theme's text colour never reaches
  // it.
  const QImage own = label.grab().toImage();
  EXPECT_GT(CountPixels(own, Reddish), 50);
  EXPECT_EQ(CountPixels(own, Light), 0);

  // The plain QLabel is the control: under the same theme it draws light text and no red, so the
  // red above comes from SetFontColor, not the theme.
  QLabel standard("Area 12,50");  // takes the theme's light text colour
  standard.setFont(SharpFont());
  standard.resize(200, 40);
  const QImage themed = standard.grab().toImage();
  EXPECT_EQ(CountPixels(themed, Reddish), 0);
  EXPECT_GT(CountPixels(themed, Light), 50);
}

TEST_F(NegativeEditTest, ADisabledLabelShowsTheEmbossedPairWhateverItsColour) {
  TJebNegLabel label;
  MakeRedLabel(label, "Length");
  label.setEnabled(false);
  const QImage image = label.grab().toImage();
  // A disabled label draws in the palette's Light and Dark roles, with at least 20 exact-match
  // pixels of each and no red left from SetFontColor.
  const QColor highlight = label.palette().color(QPalette::Light);
  const QColor shadow = label.palette().color(QPalette::Dark);
  EXPECT_GT(CountPixels(image, [&](QColor c) { return c == highlight; }), 20);
  EXPECT_GT(CountPixels(image, [&](QColor c) { return c == shadow; }), 20);
  EXPECT_EQ(CountPixels(image, Reddish), 0);
}

TEST_F(NegativeEditTest, TheLabelCutsWrappedTextWithAnEllipsisToFitItsHeight) {
  TJebNegLabel label;
  label.setFont(SharpFont());
  label.setWordWrap(true);
  label.SetAutoSize(false);
  label.SetEllipsisPosition(epEndEllipsis);
  label.setText("one two three four five six seven eight nine ten");
  // In a 150x30 rectangle the wrapped text that fits is cut and ends in "..."; with epNone the
  // whole text comes back unchanged.
  const QString drawn = label.DrawnText(QRect(0, 0, 150, 30));
  EXPECT_TRUE(drawn.endsWith("...")) << drawn.toStdString();
  EXPECT_TRUE(drawn.startsWith("one")) << drawn.toStdString();
  label.SetEllipsisPosition(epNone);
  EXPECT_EQ(label.DrawnText(QRect(0, 0, 150, 30)), label.text());
}

TEST_F(NegativeEditTest, TheMemoKeepsItsFontColourAndItsBackgroundFollowsEnabled) {
  TJebMemo memo;
  memo.setFont(SharpFont());
  memo.setPlainText("Comment");
  memo.SetFontColor(Qt::red);
  memo.resize(200, 80);
  memo.show();
  const QPalette theme = QApplication::palette();
  // A point 3 pixels in from the viewport's bottom-right corner lies below the single line of
  // text, so it shows only the background.
  const QPoint corner = memo.viewport()->geometry().bottomRight() - QPoint(3, 3);

  QImage image = memo.grab().toImage();
  EXPECT_GT(CountPixels(image, Reddish), 50);
  // The background is Base from the palette group that matches the enabled state, and
  // StyleHook().Brush() reports the same colour.
  EXPECT_EQ(image.pixelColor(corner), theme.color(QPalette::Active, QPalette::Base));

  memo.setEnabled(false);
  image = memo.grab().toImage();
  EXPECT_EQ(image.pixelColor(corner), theme.color(QPalette::Disabled, QPalette::Base));
  EXPECT_EQ(memo.StyleHook().Brush(), theme.color(QPalette::Disabled, QPalette::Base));

  memo.setEnabled(true);
  memo.SetFontColor(Qt::blue);
  image = memo.grab().toImage();
  EXPECT_EQ(CountPixels(image, Reddish), 0);
  EXPECT_GT(CountPixels(image, [](QColor c) { return c.blue() > 180 && c.red() < 70 && c.green() < 70; }), 50);
  EXPECT_EQ(image.pixelColor(corner), theme.color(QPalette::Active, QPalette::Base));

  // After the switch to Windows the brush follows the new palette's Base, which differs from the
  // Dark Base captured earlier; the font colour stays blue.
  ASSERT_TRUE(ui::SetTheme("Windows"));  // the background follows a theme change
  EXPECT_EQ(memo.StyleHook().Brush(), QApplication::palette().color(QPalette::Active, QPalette::Base));
  EXPECT_NE(memo.StyleHook().Brush(), theme.color(QPalette::Active, QPalette::Base));
  EXPECT_EQ(memo.StyleHook().FontColor(), QColor(Qt::blue));
  memo.hide();
}

}  // namespace
}  // namespace tallyfox
