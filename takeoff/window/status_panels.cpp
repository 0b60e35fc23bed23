/*
 * Lays four labels out across a status bar by hand on every resize of the bar. An event filter
 * does this and is parented to the bar, so it lives exactly as long as the bar. The panels' widths
 * follow fixed tenths of the bar's width.
 */
#include "takeoff/window/status_panels.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QStatusBar>

#include <array>

namespace tallyfox {
namespace {

class PanelsInTenths : public QObject {
 public:
  PanelsInTenths(QStatusBar& bar, QLabel* const (&panels)[4]) : QObject(&bar), bar_(bar) {
    for (int i = 0; i < 4; ++i) panels_[i] = panels[i];
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &bar_ && event->type() == QEvent::Resize) {
      static constexpr int kTenths[4] = {3, 2, 2, 3};
      // Integer division: a 1005-pixel bar gives a tenth of 100, so the widths are 300, 200, 200
      // and 300, and the last 5 pixels stay uncovered.
      const int tenth = bar_.width() / 10;
      int left = 0;
      for (int i = 0; i < 4; ++i) {
        panels_[i]->setGeometry(left, 0, kTenths[i] * tenth, bar_.height());
        left += kTenths[i] * tenth;
      }
    }
    // The event is still passed on, so the bar handles its own resize as well.
    return QObject::eventFilter(watched, event);
  }

 private:
  QStatusBar& bar_;
  std::array<QLabel*, 4> panels_{};
};

}  // namespace

void KeepPanelsInTenths(QStatusBar& bar, QLabel* const (&panels)[4]) {
  // The panels lie on the bar outside its layout, so that they never widen
  // the window.
  bar.setMinimumHeight(panels[0]->sizeHint().height() + 4);
  bar.installEventFilter(new PanelsInTenths(bar, panels));
}

}  // namespace tallyfox
