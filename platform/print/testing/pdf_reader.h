/*
 * Opens a PDF with poppler's C++ library so tests can check what was written: the page count, the
 * media box in points and a page rendered to an image. IsOpen is false when loading fails; the
 * page queries need an open document and a page index in range.
 */
#pragma once
// Reads PDF files back in tests: page count, page size in points, and a page
// rendered to an image.

#include <QImage>
#include <QSizeF>
#include <QString>

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <memory>

namespace tallyfox::print::testing {

class PdfReader {
 public:
  explicit PdfReader(const QString& fileName)
      : document_(poppler::document::load_from_file(fileName.toStdString())) {}

  bool IsOpen() const { return document_ != nullptr; }
  // An unopened document counts as zero pages.
  int PageCount() const { return document_ ? document_->pages() : 0; }
  QSizeF PageSizePoints(int page) const {
    std::unique_ptr<poppler::page> p(document_->create_page(page));
    // The media box is in points, 72 per inch, so letter paper reads 612 x 792.
    const poppler::rectf box = p->page_rect(poppler::media_box);
    return {box.width(), box.height()};
  }
  // The page at `dpi`, as RGB32.
  QImage Render(int page, double dpi) const {
    std::unique_ptr<poppler::page> p(document_->create_page(page));
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_argb32);
    // Without antialiasing, edges stay sharp enough for the pixel-by-pixel comparisons in the
    // tests.
    renderer.set_render_hint(poppler::page_renderer::antialiasing, false);
    const poppler::image image = renderer.render_page(p.get(), dpi, dpi);
    // The QImage only views poppler's buffer, which dies with `image`; the conversion makes an
    // owned copy and drops the alpha channel.
    const QImage view(reinterpret_cast<const uchar*>(image.const_data()), image.width(), image.height(),
                      image.bytes_per_row(), QImage::Format_ARGB32);
    return view.convertToFormat(QImage::Format_RGB32);
  }

 private:
  std::unique_ptr<poppler::document> document_;
};

}  // namespace tallyfox::print::testing
