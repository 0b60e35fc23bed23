#include "platform/print/page_report.h"
#include "platform/base/atomic_file.h"
#include "platform/print/testing/fake_printer.h"
#include "platform/print/testing/pdf_reader.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

namespace tallyfox::print {
namespace {

using testing::FakePrinters;
using testing::PdfReader;

// How far two images of one size differ: the largest channel difference,
// and the number of pixels that differ by more than a shade.
struct Difference {
  int largest = 0, pixels = 0;
};
Difference Compare(const QImage& a, const QImage& b) {
  Difference d;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int channel = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
      d.largest = std::max(d.largest, channel);
      if (channel > 4) ++d.pixels;
    }
  }
  return d;
}

// A report with half-inch margins whose band is a pattern a reader can
// compare: white with a black frame and a red block.
PageReport HalfInchReport(int printer) {
  PageReport report;
  report.PrinterIndex = printer;
  report.TopMargin = report.LeftMargin = report.BottomMargin = report.RightMargin = 0.5;
  report.BeforePrint = [](PageReport& r) {
    r.BandWidth = r.PageWidth - r.LeftMargin - r.RightMargin;
    r.BandHeight = r.PageLength - r.TopMargin - r.BottomMargin;
    QImage band(r.BandPixels(), QImage::Format_RGB32);
    band.fill(Qt::white);
    QPainter painter(&band);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, band.width() - 1, band.height() - 1);
    painter.fillRect(100, 200, 300, 150, QColor(255, 0, 0));
    r.Band = band;
  };
  return report;
}

TEST(PageReportTest, TheBandResolutionIsThePrintersAtMost300AndKeepsTheBandSmall) {
  FakePrinters fakes(1, 600);
  PageReport report;
  report.PrinterIndex = 0;
  report.BandWidth = 7.5;
  report.BandHeight = 10;
  EXPECT_EQ(report.QRepPPI(), 300);
  EXPECT_EQ(report.BandPixels(), QSize(2250, 3000));
  report.BandWidth = report.BandHeight = 40;  // 40 x 40 inches: 1,600 square inches
  EXPECT_EQ(report.QRepPPI(), 158);
  report.BandWidth = report.BandHeight = 100;
  EXPECT_EQ(report.QRepPPI(), 96);
  FakePrinters low(1, 72);
  report.BandWidth = report.BandHeight = 1;
  EXPECT_EQ(report.QRepPPI(), 96);
}

TEST(PageReportTest, PrintingHandsThePrinterTheBandAtTheMarginsWithItsCopies) {
  FakePrinters fakes(1, 96);
  PageReport report = HalfInchReport(0);
  report.Copies = 3;
  report.Print();
  ASSERT_EQ(fakes[0].Pages().size(), 1u);
  EXPECT_EQ(fakes[0].Pages()[0].Image.size(), QSize(720, 960));
  EXPECT_EQ(fakes[0].Pages()[0].AtInches, QPointF(0.5, 0.5));
  EXPECT_EQ(fakes[0].Pages()[0].Copies, 3);
}

TEST(PageReportTest, ThePdfHoldsOneLetterPageThatRendersAsTheBandAtTheMargins) {
  FakePrinters fakes(1, 96);
  QTemporaryDir dir;
  const QString file = dir.filePath("page.pdf");
  PageReport report = HalfInchReport(-1);  // the virtual printer: 300 ppi
  report.ExportPdf(file);
  const PdfReader pdf(file);
  ASSERT_TRUE(pdf.IsOpen());
  ASSERT_EQ(pdf.PageCount(), 1);
  EXPECT_EQ(pdf.PageSizePoints(0), QSizeF(612, 792));
  const QImage page = pdf.Render(0, report.QRepPPI());
  ASSERT_EQ(page.size(), QSize(2550, 3300));
  const QImage atMargins = page.copy(QRect(QPoint(150, 150), report.Band.size()));
  // The renderer blends the pixels along a colour edge a little and leaves
  // out the image's last row and column (the file places the image
  // exactly); a misplaced image differs fully along every edge.
  const QRect inner(QPoint(0, 0), report.Band.size() - QSize(1, 1));
  const Difference d = Compare(atMargins.copy(inner), report.Band.copy(inner));
  EXPECT_LE(d.largest, 64);
  EXPECT_LE(d.pixels, 900);  // the red block's outline
  EXPECT_EQ(page.pixel(150, 150), qRgb(0, 0, 0));
  EXPECT_EQ(page.pixel(149, 149), qRgb(255, 255, 255));
}

// A disk that fills up while the file is written: writes beyond the limit fail.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

TEST(PageReportTest, AnUnwritablePdfLeavesTheOldFileAndNamesThePath) {
  QTemporaryDir dir;
  const QString file = dir.filePath("page.pdf");
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  PageReport report = HalfInchReport(-1);
  try {
    FileSizeLimit full(1000);
    report.ExportPdf(file);
    ADD_FAILURE() << "written past the limit";
  } catch (const EPrinterError& error) {
    EXPECT_TRUE(error.Message().startsWith(QStringLiteral("The PDF file \"%1\" cannot be written: ").arg(file)))
        << error.Message().toStdString();
    EXPECT_TRUE(error.Message().endsWith('.'));
  }
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.pdf"});
  EXPECT_THROW(report.ExportPdf(dir.filePath("no/such/folder/page.pdf")), EPrinterError);
}

// A named pipe or a device in the file's place stays what it is.
TEST(PageReportTest, APdfTargetThatIsNotARegularFileIsRefusedWithTheReason) {
  QTemporaryDir dir;
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.pdf")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("device.pdf")));
  PageReport report = HalfInchReport(-1);
  const struct {
    const char* name;
    const char* reason;
    mode_t kind;
  } cases[] = {
      {"pipe.pdf", "Is a named pipe, not a regular file", S_IFIFO},
      {"device.pdf", "Is a device, not a regular file", S_IFCHR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = dir.filePath(c.name);
    try {
      report.ExportPdf(file);
      ADD_FAILURE() << "written";
    } catch (const EPrinterError& error) {
      EXPECT_EQ(error.Message().toStdString(),
                QStringLiteral("The PDF file \"%1\" cannot be written: %2.").arg(file, c.reason).toStdString());
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & S_IFMT, c.kind);
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name),
            (QStringList{"device.pdf", "pipe.pdf"}));
}

// An export killed between writing and renaming leaves its copy; the next
// export of the file removes it.
TEST(PageReportTest, ACopyLeftByAKilledExportGoesAtTheNextExport) {
  QTemporaryDir dir;
  const QString file = dir.filePath("plan.pdf");
  PageReport report = HalfInchReport(-1);
  const pid_t child = ::fork();
  if (child == 0) {
    SetBeforeRenameHook([](const QString&) { ::_exit(3); });
    try {
      report.ExportPdf(file);
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3) << "the export did not stop before its rename";
  ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  report.ExportPdf(file);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.pdf"});
  EXPECT_TRUE(PdfReader(file).IsOpen());
}

}  // namespace
}  // namespace tallyfox::print
