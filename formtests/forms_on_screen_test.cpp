// Every top-level form and dialog of the product, opened as the product opens
// it and with content, on the platform's own screen: 1366 x 768 at 96 pixels
// per inch, the same logical size drawn at 144 (the platform scaling by
// 150 %), and a 1366 x 768 panel at 150 % (911 x 512 logical pixels); with nothing saved, with a tiny saved size and
// with a saved position off the screen; and in every theme. Each must lie
// wholly on the screen with every control of every page in view, readable
// and shown, or scroll; in every theme each text must stand out from its
// background. The forms at their default placement are written as PNGs to
// the build folder's "snapshots" folder, for a person to look at.
#include "formtests/form_layout_checks.h"
#include "formtests/form_rows.h"
#include "formtests/platform_screen.h"

#include "platform/ui/screen_facts.h"
#include "takeoff/print/frm_print_prvw.h"
#include "platform/ui/themes.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace tallyfox::formtests {
namespace {

// The screens a form must suit: a small laptop panel at 96 pixels per inch,
// a panel of the same logical size at 144 (a scale of 150 %), and the small
// panel at a scale of 150 %, 911 x 512 logical pixels.
const testing::PlatformScreen kScreens[] = {
    {"96ppi", 1366, 768, 100},
    {"144ppi", 2049, 1152, 150},
    {"150pct", 1366, 768, 150},
};

// Where the takeoff window's drawing shows red, the colour of the cell's
// marks: their bounds as a share of the drawing's size (none: empty).
QSizeF RedSpreadOfTheDrawing(QWidget& form) {
  auto* paintBox = form.findChild<QWidget*>(QStringLiteral("PaintBox1"));
  if (paintBox == nullptr) return {};
  const QImage picture = paintBox->grab().toImage();
  QRect red;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (c.red() > 180 && c.green() < 80 && c.blue() < 80) red |= QRect(x, y, 1, 1);
    }
  }
  if (red.isEmpty()) return {};
  return {double(red.width()) / picture.width(), double(red.height()) / picture.height()};
}

// The preview's page picture has the screen's device pixels, so that it is
// shown one to one, not stretched (and blurred) by the display's scale.
QStringList PagePictureFaults(QWidget& form) {
  auto* preview = dynamic_cast<TfrmPrintPrvwXL*>(&form);
  if (preview == nullptr) return {QStringLiteral("it is not the print preview")};
  const QSize picture = preview->PaintCanvas().Image().size();
  const QSize shown = preview->PaintBox1->grab().size();
  if (picture == shown) return {};
  return {QStringLiteral("its page picture of %1 x %2 pixels is shown on %3 x %4 device pixels")
              .arg(picture.width())
              .arg(picture.height())
              .arg(shown.width())
              .arg(shown.height())};
}

using Case = std::tuple<int /*row*/, int /*screen*/, Saved>;

class FormsOnScreen : public FormsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FormsOnScreen, LiesOnTheScreenWithEveryControlInView) {
  // Plain variables, not a structured binding: the lambda below captures them.
  const int index = std::get<0>(GetParam());
  const testing::PlatformScreen& screen = kScreens[std::get<1>(GetParam())];
  const Saved saved = std::get<2>(GetParam());
  const FormRow& row = Forms()[index];
  QString why;
  ASSERT_TRUE(testing::UsePlatformScreen(screen, why)) << why.toStdString();
  const QStringList faults = Faults(row, saved, [&](QWidget& form, const QString& page) {
    QStringList found = testing::LayoutFaults(form, testing::LogicalScreen(), row.mustShow);
    if (saved == Saved::Nothing) {
      const QString suffix = page.isEmpty() ? QString() : QStringLiteral("-") + PictureName(page);
      form.grab().save(SnapshotPath(QStringLiteral("%1%2-%3").arg(QString::fromLatin1(row.name), suffix,
                                                                   QString::fromLatin1(screen.name))),
                       "PNG");
    }
    if (QString::fromLatin1(row.name).startsWith(u"PrintPreview") && page.isEmpty()) found << PagePictureFaults(form);
    if (QString::fromLatin1(row.name) == u"TakeoffWindow" && page.isEmpty()) {
      // The cell's four marks fitted to the drawing (across its width or its
      // height, whichever holds the takeoff), not heaped on one spot.
      if (const QSizeF spread = RedSpreadOfTheDrawing(form); std::max(spread.width(), spread.height()) < 0.5) {
        found << QStringLiteral("the cell's four marks span %1 x %2 of the drawing")
                     .arg(spread.width(), 0, 'f', 2)
                     .arg(spread.height(), 0, 'f', 2);
      }
    }
    return found;
  });
  for (const QString& fault : faults) ADD_FAILURE() << row.name << ": " << fault.toStdString();
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const auto [index, screen, saved] = info.param;
  const char* savedName = saved == Saved::Nothing       ? "Default"
                          : saved == Saved::TinySize    ? "TinySaved"
                          : saved == Saved::OffScreen   ? "OffScreenSaved"
                                                        : "WholeScreenSaved";
  return std::string(Forms()[index].name) + "_" + kScreens[screen].name + "_" + savedName;
}

// Every form on every screen, from each placement it can have saved.
std::vector<Case> EveryCase() {
  std::vector<Case> cases;
  for (const auto& [index, saved] :
       FormsFromSavedPlacements({Saved::Nothing, Saved::TinySize, Saved::OffScreen, Saved::WholeScreen}))
    for (int screen = 0; screen < static_cast<int>(std::size(kScreens)); ++screen) cases.emplace_back(index, screen, saved);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormsOnScreen, ::testing::ValuesIn(EveryCase()), CaseName);

using ThemeCase = std::tuple<int /*row*/, int /*theme*/>;

class FormsInEveryTheme : public FormsTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(FormsInEveryTheme, EveryTextStandsOutFromItsBackground) {
  const FormRow& row = Forms()[std::get<0>(GetParam())];
  const QString theme = ui::ThemeNames()[std::get<1>(GetParam())];
  QString why;
  ASSERT_TRUE(testing::UsePlatformScreen(kScreens[0], why)) << why.toStdString();
  ASSERT_TRUE(ui::SetTheme(theme));
  const QStringList faults = Faults(row, Saved::Nothing, [&](QWidget& form, const QString& page) {
    const QImage picture = form.grab().toImage();
    if (page.isEmpty()) {
      picture.save(SnapshotPath(QStringLiteral("themes/%1-%2").arg(QString::fromLatin1(row.name), PictureName(theme))),
                   "PNG");
    }
    return testing::ContrastFaults(form, picture) + testing::LayoutFaults(form, testing::LogicalScreen(), row.mustShow);
  });
  for (const QString& fault : faults) {
    ADD_FAILURE() << row.name << " in " << theme.toStdString() << ": " << fault.toStdString();
  }
}

std::string ThemeCaseName(const ::testing::TestParamInfo<ThemeCase>& info) {
  const auto [index, theme] = info.param;
  return std::string(Forms()[index].name) + "_" + PictureName(ui::ThemeNames()[theme]).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormsInEveryTheme,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(Forms().size())),
                                            ::testing::Range(0, static_cast<int>(ui::ThemeNames().size()))),
                         ThemeCaseName);

}  // namespace
}  // namespace tallyfox::formtests
