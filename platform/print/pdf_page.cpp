#include "platform/print/pdf_page.h"

#include "platform/print/printer_device.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace tallyfox::print {
namespace {

[[noreturn]] void CannotWrite(const QString& fileName, const QString& reason) {
  throw EPrinterError(QStringLiteral("The PDF file \"%1\" cannot be written: %2.").arg(fileName, reason));
}

}  // namespace

void WritePdfPage(const QString& fileName, QSizeF paperInches, const QImage& image, QPointF atInches, int ppi) {
  // The writer does not check its writes, so the page is made in memory and
  // written with one checked write.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setCreator(QStringLiteral("Tallyfox XL"));
    writer.setPageLayout(QPageLayout(QPageSize(paperInches, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(ppi);
    QPainter painter;
    if (!painter.begin(&writer)) CannotWrite(fileName, QStringLiteral("the PDF writer did not start"));
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(QRectF(QPointF(atInches.x() * ppi, atInches.y() * ppi), QSizeF(image.size())), image);
    painter.end();
  }
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) CannotWrite(fileName, file.errorString());
  if (file.write(pdf.data()) != pdf.data().size() || !file.flush()) {
    const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the disk is full");
    file.cancelWriting();
    CannotWrite(fileName, reason);
  }
  if (!file.commit()) CannotWrite(fileName, file.errorString());
}

}  // namespace tallyfox::print
