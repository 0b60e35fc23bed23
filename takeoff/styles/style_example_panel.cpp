/*
 * Takes the screen's pixels per inch on construction, and showExample draws the preview on the
 * paint box's own canvas.
 */
#include "takeoff/styles/style_example_panel.h"

#include "platform/ui/screen_facts.h"

namespace tallyfox {

TJebStyleExamplePanel::TJebStyleExamplePanel(QWidget* parent) : TPaintBox(parent) {
  ScreenPixelsPerInch = ui::CurrentScreen().pixelsPerInch;
}

void TJebStyleExamplePanel::showExample() { TJebStyleExample::showExample(Canvas()); }

void TJebStyleExamplePanel::PaintStyle(QObject*) { showExample(); }

}  // namespace tallyfox
