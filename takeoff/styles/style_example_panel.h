#pragma once
// The style preview as a panel: a paint box that is a TJebStyleExample.
// Its paint raises OnPaint, and only that handler paints the preview; hosts
// set it to PaintStyle or to a handler of their own that fills in the
// values first. It uses its parent's font.

#include "foundation/controls/paint_box.h"
#include "model/style_paint/style_paint.h"

class QObject;

namespace tallyfox {

class TJebStyleExamplePanel : public TPaintBox, public TJebStyleExample {
 public:
  explicit TJebStyleExamplePanel(QWidget* parent = nullptr);

  // The preview over the whole panel.
  void showExample();
  // showExample, as a paint handler.
  void PaintStyle(QObject* Sender);
};

}  // namespace tallyfox
