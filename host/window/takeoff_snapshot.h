#pragma once
// Keeps a picture of the last takeoff window, taken as it closes, so that
// a run without a display can still show what was traced.

#include <QImage>
#include <QObject>

namespace tallyfox::host {

// The object name of the control's takeoff window.
inline constexpr QLatin1StringView kTakeoffWindowName("frmDigCtrl_xl");

class TakeoffSnapshot : public QObject {
 public:
  // Watches every window of the application for the takeoff window.
  TakeoffSnapshot();

  bool HasPicture() const { return !picture_.isNull(); }
  // Raises tallyfox::Exception when there is no picture or it cannot be
  // written.
  void SavePng(const QString& path) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace tallyfox::host
