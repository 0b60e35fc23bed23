#pragma once
// The XTest back end's faked keys on their way back: an application event
// filter that takes each key event of a faked key (matched by its X keycode
// and direction, in the order faked) from whichever of this program's
// widgets X delivered it to, and hands it to the host window. Keys faked
// before it that never came back are not waited for any more. Other keys
// pass. Only widgets' events are looked at: a key reaches the widget after
// its window, and is taken once.

#include <QObject>

#include <deque>

namespace tallyfox::keys {

struct FakedKey {
  unsigned keycode;
  bool press;
};

class FakedKeyReturn : public QObject {
 public:
  FakedKeyReturn(std::deque<FakedKey>& underway, QObject* parent) : QObject(parent), underway_(underway) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::deque<FakedKey>& underway_;
};

}  // namespace tallyfox::keys
