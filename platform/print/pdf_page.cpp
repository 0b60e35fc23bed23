/*
 * Draws one image onto a single PDF page built in a memory buffer, then stores the bytes with the
 * atomic file writer. Every failure, from the painter not starting to the write, becomes an
 * EPrinterError that names the file.
 */
#include "platform/print/pdf_page.h"

#include "platform/base/atomic_file.h"
#include "platform/print/printer_device.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tallyfox::print {
namespace {

[[noreturn]] void CannotWrite(const QString& fileName, const QString& reason) {
  throw EPrinterError(QStringLiteral("The PDF file \"%1\" cannot be written: %2.").arg(fileName, reason));
}

}  // namespace

void WritePdfPage(const QString& fileName, QSizeF paperInches, const QImage& image, QPointF atInches, int ppi) {
  // The writer does not check its writes, so the page is made in memory and
  // written with one checked atomic write.
  QBuffer pdf;
  // With no byte array set, the buffer writes into its own internal one, which pdf.data() reads
  // afterwards.
  pdf.open(QIODevice::WriteOnly);
  {
    // The writer lives only inside this block; its destruction finishes the PDF in the buffer
    // before the data is read below.
    QPdfWriter writer(&pdf);
    writer.setCreator(QStringLiteral("Tallyfox XL"));
    // No margins, so the painter's origin is the paper's top-left corner.
    writer.setPageLayout(QPageLayout(QPageSize(paperInches, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    // At ppi device units per inch, one unit is one image pixel: the image drawn at its pixel size
    // covers size/ppi inches, and 0.5 inch at 300 ppi lands at 150.
    writer.setResolution(ppi);
    QPainter painter;
    if (!painter.begin(&writer)) CannotWrite(fileName, QStringLiteral("the PDF writer did not start"));
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(QRectF(QPointF(atInches.x() * ppi, atInches.y() * ppi), QSizeF(image.size())), image);
    painter.end();
  }
  // The target file is touched only here, after the whole page exists in memory.
  if (const FileWriteResult written = WriteFileAtomically(fileName, pdf.data()); !written) {
    CannotWrite(fileName, written.reason);
  }
}

}  // namespace tallyfox::print
