#pragma once
// One PDF page holding one image, written atomically (platform/base's
// atomic writer): a failed write leaves an existing file as it was, a target
// that is not a regular file is refused, and copies left by a killed export
// go at the next one. The image is stored losslessly and deflated.

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace tallyfox::print {

// The paper `paperInches` (portrait) with the image at `ppi` pixels per inch,
// its top-left corner `atInches` from the paper's. Raises EPrinterError
// "The PDF file "PATH" cannot be written: REASON.".
void WritePdfPage(const QString& fileName, QSizeF paperInches, const QImage& image, QPointF atInches, int ppi);

}  // namespace tallyfox::print
