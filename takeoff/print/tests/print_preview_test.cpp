#include "takeoff/print/frm_print_prvw.h"

#include "platform/gfx/testing/printed_text.h"
#include "platform/print/testing/fake_printer.h"
#include "platform/print/testing/pdf_reader.h"
#include "platform/ui/file_choice.h"
#include "platform/ui/screen_cursor.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTransform>

#include <gtest/gtest.h>

#include <functional>

namespace tallyfox {
namespace {

using print::testing::FakePrinters;
using print::testing::PdfReader;
using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// A count cell of engineering units at 1:20 (factor 240) whose two points
// lie `width` by `height` counts apart.
QString CountCell(const QString& cell, int width, int height) {
  return QStringLiteral("1,Sheet1=3,1:20,240,,XL\r\n2,%1=0,%2,0,%3,255,2,3,0,1,0,1:20,240,1,0,1,0,3,0,0,,0\r\n"
                        "3,2,0,0\r\n3,2,%2,%3\r\n")
      .arg(cell)
      .arg(width)
      .arg(height);
}

// A cell of architectural units at 1" = 1' (factor 12), red, of the kind,
// with the point lines ("action,X,Y"); with a Y factor, of dual scale.
QString ArchitecturalCell(const QString& cell, TTabletAction kind, const QStringList& points, double factorY = 0) {
  QString lines;
  int maxX = 0, maxY = 0;
  for (const QString& point : points) {
    lines += QStringLiteral("3,%1\r\n").arg(point);
    maxX = std::max(maxX, point.section(u',', 1, 1).toInt());
    maxY = std::max(maxY, point.section(u',', 2, 2).toInt());
  }
  return QStringLiteral("1,Sheet1=1,1\" = 1',12,,XL\r\n2,%1=0,%2,0,%3,255,%4,3,0,1,0,1\" = 1',12,1,0,1,0,1,%5,0,,%6\r\n")
             .arg(cell)
             .arg(maxX)
             .arg(maxY)
             .arg(static_cast<int>(kind))
             .arg(factorY != 0 ? 1 : 0)
             .arg(factorY) +
         lines;
}

class PrintPreview : public ::testing::Test {
 protected:
  explicit PrintPreview(int ppi = 96) : printers(1, ppi) {
    ini = dir.filePath("settings.ini");
    Initialize(preview);
    preview.PrintClear();
    preview.SetPrintUnits(3);
    preview.SetPrintFactor(240);
    previous = ui::SetFileChooser([this](const ui::FileRequest& request, QWidget*) {
      lastRequest = request;
      return std::optional<QString>(dir.filePath("plan.pdf"));
    });
  }
  ~PrintPreview() override { ui::SetFileChooser(previous); }
  // A preview of the test's settings file.
  void Initialize(TfrmPrintPrvwXL& p) {
    p.SetINIFile(ini);
    p.SetINISection("Print Preview");
    p.SetUseINI(true);
    p.Initialize();
  }
  // Another preview of the count cells, shown with `during` run on it.
  void ShowAnother(const QStringList& cells, const std::function<void(TfrmPrintPrvwXL&)>& during) {
    TfrmPrintPrvwXL other;
    Initialize(other);
    for (const QString& cell : cells)
      other.PrintAppend(cell, QRegularExpression("\\n2,(\\w+)=").match(cell).captured(1));
    other.DrawList().SetXRes(1000);
    other.DrawList().SetYRes(1000);
    ModalDriver driver;
    driver.Next("frmPrintPrvwXL").Do([&](QWidget&) { during(other); }).Click("btnClose");
    other.ShowModal();
  }
  void Append(const QString& cell, int width, int height) {
    preview.PrintAppend(CountCell(cell, width, height), cell);
    preview.DrawList().SetXRes(1000);
    preview.DrawList().SetYRes(1000);
  }
  // Shows the preview, runs `during` on it and closes it.
  void Show(const std::function<void(TfrmPrintPrvwXL&)>& during) {
    ModalDriver driver;
    driver.Next("frmPrintPrvwXL").Do([&](QWidget&) { during(preview); }).Click("btnClose");
    preview.ShowModal();
  }

  FakePrinters printers;
  QTemporaryDir dir;
  QString ini;
  ScriptedMessageDialogs messages;
  TfrmPrintPrvwXL preview;
  ui::FileChooser previous;
  ui::FileRequest lastRequest;
};

TEST_F(PrintPreview, PicksTheFirstScaleStrictlyGreaterThanTheFitAndPrintsOnThePrinter) {
  // The page is 720 pixels (7.5 inches) wide; drawn at 1:20 (240), 7500
  // counts fill it at 1:20 exactly, so the next larger scale is taken.
  Append("B7", 7500, 1000);
  Show([](TfrmPrintPrvwXL& p) {
    EXPECT_EQ(p.PageWidth(), 720);
    EXPECT_EQ(p.PageHeight(), 960);
    EXPECT_EQ(p.PrintFactor(), 300);
    EXPECT_EQ(p.PrintScale(), "1:25");
    EXPECT_EQ(p.cbScale->currentText(), "1:25");
    p.btnPrint->click();
    // Another scale from the list: the view keeps its centre.
    const TViewRect before = p.ViewRect();
    p.cbScale->setCurrentIndex(p.cbScale->findText("1:50"));
    EXPECT_EQ(p.PrintFactor(), 600);
    EXPECT_EQ(p.PrintScale(), "1:50");
    EXPECT_NEAR(p.ViewRect().left + p.ViewRect().right, before.left + before.right, 10);
    EXPECT_NEAR(p.ViewRect().right - p.ViewRect().left, (before.right - before.left) * 2, 2);
  });
  EXPECT_EQ(printers[0].Pages().size(), 1u);
}

TEST_F(PrintPreview, ADrawingTooLargeForEveryScaleIsUnscaled) {
  Append("B7", 90000000, 1000);
  Show([](TfrmPrintPrvwXL& p) {
    EXPECT_EQ(p.PrintScale(), "Unscaled");
    EXPECT_EQ(p.cbScale->currentIndex(), -1);
  });
}

TEST_F(PrintPreview, CellsOfSeveralScalesPrintMultiple) {
  Append("B7", 7500, 1000);
  preview.PrintAppend(QString(CountCell("B8", 500, 500)).replace("1:20,240", "1:10,120"), "B8");
  Show([](TfrmPrintPrvwXL& p) {
    EXPECT_FALSE(p.btnMeasure->isEnabled());
    EXPECT_EQ(p.PrintScale(), "Multiple");
  });
}

TEST_F(PrintPreview, ThePageTakesItsScaleFromTheCellsNotFromTheCaller) {
  // Handed the architectural 1" = 1' of another cell: the 1:20 cell is laid
  // out by its own engineering scale; with a 1:10 cell, alike in either
  // order.
  preview.SetPrintUnits(1);
  preview.SetPrintFactor(12);
  Append("B7", 7500, 1000);
  Show([](TfrmPrintPrvwXL& p) {
    EXPECT_EQ(p.PrintScale(), "1:25");
    EXPECT_EQ(p.PrintFactor(), 300);
    EXPECT_EQ(p.cbScale->findText("1/4\""), -1);
  });
  const QString twentieth = CountCell("B7", 7500, 1000);
  const QString tenth = QString(CountCell("B8", 500, 500)).replace("1:20,240", "1:10,120");
  std::vector<TViewRect> views;
  for (const QStringList& cells : {QStringList{twentieth, tenth}, QStringList{tenth, twentieth}}) {
    ShowAnother(cells, [&](TfrmPrintPrvwXL& p) {
      EXPECT_EQ(p.PrintScale(), "Multiple");
      EXPECT_EQ(p.PrintFactor(), 300);
      views.push_back(p.ViewRect());
    });
  }
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].left, views[1].left);
  EXPECT_EQ(views[0].top, views[1].top);
}

TEST_F(PrintPreview, ARunAlongOneLineFitsByItsLengthAndAPointPrintsAtItsCellsScale) {
  // The free area less the count symbols' reach: 706 x 850 pixels.
  const struct {
    int width, height;
    const char* scale;
    double factor;
  } cases[] = {
      {7500, 0, "1:25", 300},  // 7.5 inches at 1:20 are wider than 7.35
      {0, 8000, "1:20", 240},  // 8 inches at 1:20 fit 8.85 up
      {0, 9000, "1:25", 300},
      {0, 0, "1:20", 240},     // one count: its cell's own scale
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    ShowAnother({CountCell("B7", c.width, c.height)}, [&](TfrmPrintPrvwXL& p) {
      EXPECT_EQ(p.PrintScale(), c.scale);
      EXPECT_EQ(p.PrintFactor(), c.factor);
      // The run stands whole in the free area, in its middle.
      EXPECT_EQ(p.lblDwg->text(), "Dwg");
      const TViewRect r = p.ViewRect();
      EXPECT_NEAR((r.left + r.right) / 2, c.width / 2.0, 1);
    });
  }
}

TEST_F(PrintPreview, APrintOfSeveralScalesKeepsTheStoredShowMeasurementsChoice) {
  // Chosen on a print of one scale, the choice outlasts a print of two.
  Append("B7", 7500, 1000);
  Show([](TfrmPrintPrvwXL& p) {
    if (!p.btnMeasure->isChecked()) p.btnMeasure->click();
  });
  const QString twentieth = CountCell("B7", 7500, 1000);
  const QString tenth = QString(CountCell("B8", 500, 500)).replace("1:20,240", "1:10,120");
  ShowAnother({twentieth, tenth}, [](TfrmPrintPrvwXL& p) { EXPECT_FALSE(p.btnMeasure->isChecked()); });
  ShowAnother({twentieth}, [](TfrmPrintPrvwXL& p) { EXPECT_TRUE(p.btnMeasure->isChecked()); });
}

TEST_F(PrintPreview, PdfWithTheLegendOnASecondPageWritesPlanAndPlanLegend) {
  TJebStyleSet styles;
  preview.SetUseStyles(true);
  preview.SetStyleSetControl(&styles);
  preview.fPrintStyle_2nd = true;
  Append("B7", 5000, 5000);
  Show([](TfrmPrintPrvwXL& p) {
    EXPECT_FALSE(p.btnLegend->isChecked());
    p.btnLegend->setChecked(true);
    p.btnPDF->click();
  });
  EXPECT_EQ(lastRequest.Title, "PDF Output File");
  EXPECT_EQ(lastRequest.DefaultSuffix, "pdf");
  const PdfReader plan(dir.filePath("plan.pdf")), legend(dir.filePath("plan_Legend.pdf"));
  EXPECT_EQ(plan.PageCount(), 1);
  EXPECT_EQ(legend.PageCount(), 1);
  EXPECT_EQ(plan.PageSizePoints(0), QSizeF(612, 792));
  // The legend choice is kept for the next print with styles.
  TfrmPrintPrvwXL next;
  next.SetINIFile(ini);
  next.SetINISection("Print Preview");
  next.SetUseINI(true);
  next.Initialize();
  EXPECT_FALSE(next.btnLegend->isChecked());
  next.SetUseStyles(true);
  EXPECT_TRUE(next.btnLegend->isChecked());
}

TEST_F(PrintPreview, TheLegendTakesRoomFromThePickedScale) {
  // 8,800 counts tall fit the 9 inches above the title block at 1:20 with
  // the count symbols reaching 7 pixels beyond them, but not once the
  // legend's row takes its 37 pixels: 1:25 is picked then. A scale the user
  // chose stays.
  TJebStyleSet styles;
  preview.SetUseStyles(true);
  preview.SetStyleSetControl(&styles);
  Append("B7", 1000, 8800);
  Show([](TfrmPrintPrvwXL& p) {
    ASSERT_FALSE(p.btnLegend->isChecked());
    EXPECT_EQ(p.cbScale->currentText(), "1:20");
    p.btnLegend->click();
    EXPECT_EQ(p.cbScale->currentText(), "1:25");
    p.btnLegend->click();
    EXPECT_EQ(p.cbScale->currentText(), "1:20");
    p.cbScale->setCurrentIndex(p.cbScale->findText("1:10"));
    p.btnLegend->click();
    EXPECT_EQ(p.cbScale->currentText(), "1:10");
  });
}

TEST_F(PrintPreview, LandscapeTurnsThePageAndNarrowsTheTitleBlock) {
  Append("B7", 5000, 5000);
  Show([](TfrmPrintPrvwXL& p) {
    EXPECT_EQ(p.TitleBlockRect().left(), 0);  // 7.5 inches: across the whole width
    p.btnOrientation->click();
    EXPECT_EQ(p.PageWidth(), 960);  // 10 x 7.5 inches
    EXPECT_EQ(p.PageHeight(), 720);
    EXPECT_EQ(p.width(), TfrmPrintPrvw::kToolbarHeight + TfrmPrintPrvw::kStatusHeight + 800);
    EXPECT_GT(p.TitleBlockRect().left(), 0);
  });
}

TEST_F(PrintPreview, AMarginBelowThePrintersOffsetIsRaisedToIt) {
  printers[0].SetCaps({96, 96, 816, 1056, 72, 72, 672, 912, -1});  // 0.75 inch unprintable
  print::Printer::Instance().SetPrinterIndex(0);
  Append("B7", 5000, 5000);
  Show([](TfrmPrintPrvwXL& p) {
    EXPECT_EQ(p.PageWidth(), 816 - 144);
    EXPECT_EQ(p.PageHeight(), 1056 - 144);
  });
}

TEST_F(PrintPreview, RotatingKeepsTheCentreAndPanningMovesIt) {
  Append("B7", 5000, 3000);
  Show([](TfrmPrintPrvwXL& p) {
    // The middle of the area above the title block's inch, up the page.
    const double up = (p.PageHeight() + 96) / (2.0 * p.PageHeight());
    const TViewRect before = p.ViewRect();
    p.btnRotateCCW->click();
    EXPECT_TRUE(p.Rotated());
    const TViewRect turned = p.ViewRect();
    // Within the counts the view's whole pixels lose; turned, tablet X runs
    // up the page.
    EXPECT_NEAR(turned.left + (turned.right - turned.left) * up, (before.left + before.right) / 2, 5);
    EXPECT_NEAR((turned.top + turned.bottom) / 2, before.bottom + (before.top - before.bottom) * up, 5);
    p.btnRotateCW->click();
    EXPECT_FALSE(p.Rotated());
    const TViewRect back = p.ViewRect();
    p.MouseDown(QPoint(100, 100));
    p.MouseUp(QPoint(150, 100));  // dragged right: the drawing follows, the view goes left
    EXPECT_LT(p.ViewRect().left, back.left);
    EXPECT_NEAR(p.ViewRect().top, back.top, 5);
  });
}

TEST(PrintPreviewSettings, AStoredPrintFontNoOneCanUseGivesTheFormsFont) {
  QTemporaryDir dir;
  QFile ini(dir.filePath("settings.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Print Preview]\r\nPrint Font=1,0,-11,No Such Family,0,0,8,0,0,0,0\r\nDraw Borders=0\r\n");
  ini.close();
  TfrmPrintPrvwXL preview;
  preview.SetINIFile(ini.fileName());
  preview.SetINISection("Print Preview");
  preview.SetUseINI(true);
  preview.Initialize();
  EXPECT_EQ(preview.PrintFont(), TFontSpec());
  EXPECT_FALSE(preview.btnBorder->isChecked());
  EXPECT_FALSE(preview.btnMeasure->isChecked());  // missing: the default
}

TEST_F(PrintPreview, NothingToPrintSaysSoAndClosesItself) {
  messages.Expect("Nothing to print.").Type(ui::MsgDlgType::Error);
  // A PDF asked for before the window closes itself writes nothing.
  ModalDriver driver;
  driver.Next("frmPrintPrvwXL").Click("btnPDF").Click("btnClose");
  EXPECT_EQ(preview.ShowModal(), ui::mrCancel);
  EXPECT_TRUE(preview.NothingToPrint());
  EXPECT_FALSE(QFile::exists(dir.filePath("plan.pdf")));
}

TEST_F(PrintPreview, APrinterFailureIsShownAndThePreviewStaysUsable) {
  Append("B7", 5000, 5000);
  printers[0].FailWith = "The printer \"Fake Printer 1\" is out of paper.";
  bool hourglass = false;
  printers[0].OnPrint = [&] { hourglass = ui::ScreenCursor().has_value(); };
  messages.Expect("The printer \"Fake Printer 1\" is out of paper.").Type(ui::MsgDlgType::Error);
  Show([&](TfrmPrintPrvwXL& p) {
    p.btnPrint->click();
    EXPECT_TRUE(hourglass);
    EXPECT_FALSE(ui::ScreenCursor().has_value());
    printers[0].FailWith.clear();
    p.btnPrint->click();
  });
  EXPECT_EQ(printers[0].Pages().size(), 1u);
}

TEST_F(PrintPreview, AnAreaOfTooManyPointsSaysSoOncePerPrint) {
  // A closed area of 100,000 points, measured: the preview draws the page
  // at show, after each toggle and after printing; the warning comes once.
  QStringList points{"1,0,0"};
  for (int i = 1; i < 100000; ++i) points << QStringLiteral("3,%1,%2").arg(i % 2 ? 8000 : 0).arg(i / 20);
  points << "4,0,0";
  preview.SetPrintUnits(1);
  preview.SetPrintFactor(12);
  preview.PrintAppend(ArchitecturalCell("B2", taArea, points), "B2");
  preview.DrawList().SetXRes(1000);
  preview.DrawList().SetYRes(1000);
  messages.Expect("Too many points to calculate area. Break area into several sub areas.")
      .Type(ui::MsgDlgType::Warning);
  Show([&](TfrmPrintPrvwXL& p) {
    if (!p.btnMeasure->isChecked()) p.btnMeasure->click();
    p.btnBorder->click();
    p.btnBorder->click();
    p.btnPrint->click();
  });
  EXPECT_EQ(messages.Shown().size(), 1u);
}

// The cell colour's pixels of the page.
QRect RedBounds(const QImage& page) {
  QRect bounds;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if ((page.pixel(x, y) | 0xFF000000u) == 0xFFFF0000u) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// Four doors at the corners of a 7 x 3 inch box at 1" = 1', on a Letter
// printer whose setup chooses A4: at 1" the preview picks, the doors span
// all but half an inch of the page's width.
class PageChanges : public PrintPreview {
 protected:
  PageChanges() {
    preview.SetPrintUnits(1);
    preview.SetPrintFactor(12);
    preview.PrintAppend(ArchitecturalCell("B2", taCount, {"2,0,0", "2,7000,0", "2,0,3000", "2,7000,3000"}), "B2");
    preview.DrawList().SetXRes(1000);
    preview.DrawList().SetYRes(1000);
    printers[0].SetCaps({96, 96, 816, 1056, 0, 0, 816, 1056, -1});
    chooser = print::SetPrintSetupChooser([this](QWidget*) {
      printers[0].SetCaps({96, 96, 794, 1123, 0, 0, 794, 1123, -1});  // A4
      return true;
    });
  }
  ~PageChanges() override { print::SetPrintSetupChooser(chooser); }
  // The doors' bounds on the page printed now, upright.
  QRect PrintedDoors(TfrmPrintPrvwXL& p) {
    p.btnPrint->click();
    QImage page = printers[0].Pages().back().Image;
    // Upright: the wide page was turned onto the paper with its right edge
    // at the top.
    if (p.PageWidth() > p.PageHeight()) page = page.transformed(QTransform().rotate(90));
    EXPECT_EQ(page.size(), QSize(p.PageWidth(), p.PageHeight()));
    return RedBounds(page);
  }
  // Each change of the page: orientation, margins of an inch, the printer.
  void ChangeThePage(TfrmPrintPrvwXL& p, const std::function<void(const char*)>& after) {
    after("shown");
    p.btnOrientation->click();
    after("landscape");
    p.btnOrientation->click();
    after("portrait again");
    ModalDriver margins;
    margins.Next("dlgMargins").SetChecked("rbTopFull", true).SetChecked("rbLeftFull", true).Click("btnOK");
    p.btnMargins->click();
    after("margins of an inch");
    p.btnPrintSetup->click();
    after("another paper");
  }
  print::PrintSetupChooser chooser;
};

TEST_F(PageChanges, APickedScaleIsPickedAgainSoTheTakeoffStaysWholeAndCentred) {
  Show([&](TfrmPrintPrvwXL& p) {
    ChangeThePage(p, [&](const char* after) {
      SCOPED_TRACE(after);
      const QRect red = PrintedDoors(p);
      // Every door whole, off the page's edges and above the title block.
      EXPECT_GT(red.left(), 2);
      EXPECT_GT(red.top(), 2);
      EXPECT_LT(red.right(), p.PageWidth() - 3);
      EXPECT_LT(red.bottom(), p.PageHeight() - 96 - 3);
      EXPECT_NEAR(red.center().x(), p.PageWidth() / 2.0, 2);
      EXPECT_NEAR(red.center().y(), (p.PageHeight() - 96) / 2.0, 2);
      EXPECT_EQ(p.lblDwg->text(), "Dwg");
    });
  });
}

TEST_F(PageChanges, AChosenScaleIsKeptAndThePreviewSaysWhatRunsOff) {
  Show([&](TfrmPrintPrvwXL& p) {
    p.cbScale->setCurrentIndex(p.cbScale->findText("3/4\""));
    QSize takeoff;
    ChangeThePage(p, [&](const char* after) {
      SCOPED_TRACE(after);
      const QRect red = PrintedDoors(p);
      if (takeoff.isEmpty()) takeoff = red.size();
      // Every door, as large as before, within the pixel the view rounds.
      EXPECT_NEAR(red.width(), takeoff.width(), 1);
      EXPECT_NEAR(red.height(), takeoff.height(), 1);
      EXPECT_EQ(p.lblDwg->text(), "Dwg");
    });
    p.cbScale->setCurrentIndex(p.cbScale->findText("3\""));  // 21 inches wide
    EXPECT_EQ(p.lblDwg->text(), "Dwg: the takeoff runs off the page at this scale");
  });
}

// The ink's bounds within the rectangle.
QRect InkBounds(const QImage& image, const QRect& within) {
  QRect bounds;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if ((image.pixel(x, y) | 0xFF000000u) != 0xFFFFFFFFu) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

TEST_F(PrintPreview, ThePreviewIsThePageAtThePreviewsScale) {
  // A count, a comment in 10 points, a hatched floor with its sub-total and
  // the legend, on a 300-ppi printer: each thing on the preview is where
  // and as large as on the page, in the preview's proportion to it.
  printers[0].SetCaps({300, 300, 2550, 3300, 0, 0, 2550, 3300, -1});
  preview.SetPrintUnits(1);
  preview.SetPrintFactor(12);
  preview.PrintAppend(ArchitecturalCell("B2", taCount, {"2,1000,1000", "2,5000,1000", "20,1000,5000,1,0",
                                                        "27,0,0,1,0,-13,DejaVu Sans,0,0,10,0,0,0,0",
                                                        "21,0,0,EHT", "22"}),
                      "B2");
  preview.PrintAppend(ArchitecturalCell("B3", taArea, {"1,3000,3000", "3,6000,3000", "3,6000,6000", "3,3000,6000",
                                                        "4,3000,3000"}),
                      "B3");
  preview.DrawList().SetXRes(1000);
  preview.DrawList().SetYRes(1000);
  preview.DrawList().ReportTitle1 = "TITLE";
  Show([&](TfrmPrintPrvwXL& p) {
    if (!p.btnMeasure->isChecked()) p.btnMeasure->click();
    p.btnPrint->click();
    ASSERT_FALSE(printers[0].Pages().empty());
    const QImage& page = printers[0].Pages().back().Image;
    const QImage& shown = p.PaintCanvas().Image();
    ASSERT_EQ(page.size(), QSize(p.PageWidth(), p.PageHeight()));
    const double sx = double(shown.width()) / page.width(), sy = double(shown.height()) / page.height();
    // Bands of the page: the title block's first row, the comment, a count
    // symbol, the floor's sub-total and hatch.
    const TRect box = p.DrawList().Annotation().getCommentInfo(0).Box;
    const struct {
      const char* what;
      QRect onPage;
    } parts[] = {
        {"title", QRect(10, page.height() - 300 + 10, page.width() - 20, 75 - 20)},
        {"comment", QRect(QPoint(box.Left + 12, box.Top + 12), QPoint(box.Right - 12, box.Bottom - 12))},
        {"whole page", QRect(QPoint(10, 10), QPoint(page.width() - 11, page.height() - 11))},
    };
    for (const auto& part : parts) {
      SCOPED_TRACE(part.what);
      const QRect ink = InkBounds(page, part.onPage);
      ASSERT_FALSE(ink.isEmpty());
      const QRect within(QPoint(int(part.onPage.left() * sx), int(part.onPage.top() * sy)),
                         QPoint(int(part.onPage.right() * sx), int(part.onPage.bottom() * sy)));
      const QRect seen = InkBounds(shown, within);
      EXPECT_NEAR(seen.width(), ink.width() * sx, 3);
      EXPECT_NEAR(seen.height(), ink.height() * sy, 3);
      EXPECT_NEAR(seen.center().x(), ink.center().x() * sx, 3);
      EXPECT_NEAR(seen.center().y(), ink.center().y() * sy, 3);
    }
  });
}

class PrintPreviewAt300 : public PrintPreview {
 protected:
  PrintPreviewAt300() : PrintPreview(300) {}

  // A count, a wall 3 ft across and 4 ft up, a vertical wall of 2 ft and a
  // 4 x 3 ft floor less a 1 ft shaft, at 1" = 1', printed with measurements:
  // the page shows the texts. The cells measure by their own scales (a Y
  // factor for dual scale), whatever the caller hands the preview.
  void ExpectSubTotals(double factorY, const QStringList& texts) {
    preview.SetPrintUnits(1);
    preview.PrintDualScale = factorY == 0;
    preview.SetPrintFactor(12);
    preview.SetPrintFactorY(factorY == 0 ? 96 : 0);
    preview.PrintAppend(ArchitecturalCell("B2", taCount, {"2,1000,1000"}, factorY), "B2");
    preview.PrintAppend(ArchitecturalCell("B3", taContLine, {"1,1000,6000", "3,4000,10000"}, factorY), "B3");
    preview.PrintAppend(ArchitecturalCell("B4", taContLine, {"1,6000,6000", "3,6000,8000"}, factorY), "B4");
    preview.PrintAppend(ArchitecturalCell("B5", taArea, {"1,1000,1000", "3,5000,1000", "3,5000,4000", "3,1000,4000",
                                                          "4,1000,1000", "5,2000,2000", "3,3000,2000", "3,3000,3000",
                                                          "3,2000,3000", "4,2000,2000"}, factorY),
                        "B5");
    preview.DrawList().SetXRes(1000);
    preview.DrawList().SetYRes(1000);
    Show([&](TfrmPrintPrvwXL& p) {
      p.btnMeasure->click();
      p.btnPrint->click();
    });
    ASSERT_EQ(printers[0].Pages().size(), 1u);
    const QImage& page = printers[0].Pages().back().Image;
    // The page writes in the print font at its point size.
    QFont font = preview.PaintCanvas().Font();
    font.setPointSizeF(font.pixelSize() * 72.0 / 96);
    for (QString text : texts) {
      text.replace(u'.', QLocale().decimalPoint());  // the user's number format
      EXPECT_EQ(gfx::testing::CountPrintedText(page, text, font, 300, 6), 1) << text.toStdString();
    }
  }
};

TEST_F(PrintPreviewAt300, PrintedSubTotalsWithoutDualScaleMeasureYAsX) {
  ExpectSubTotals(0, {"5.00", "2.00", "12.00", "-1.00"});
}

TEST_F(PrintPreviewAt300, PrintedSubTotalsWithDualScaleMeasureYByItsOwnFactor) {
  ExpectSubTotals(24, {"8.54", "4.00", "24.00", "-2.00"});
}

}  // namespace
}  // namespace tallyfox
