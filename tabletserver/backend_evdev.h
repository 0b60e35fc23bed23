#pragma once
// A real digitizer or pen tablet through evdev. Each open takes the device
// afresh (the one named, or the first tablet found), checks that it is a
// tablet with a resolution (kernel or override file), and decodes its events
// (evdev_decoder.h) as they arrive through the event loop. The device is
// grabbed exactly while the context is open and enabled.

#include "tabletserver/device_overrides.h"
#include "tabletserver/evdev_decoder.h"
#include "tabletserver/evdev_source.h"
#include "tabletserver/tablet_backend.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace tallyfox::tablet {

class EvdevBackend : public TabletBackend {
 public:
  // Takes the source for one session; null with a result code and what the
  // error box adds to its text (why a device could not be opened, or "").
  using SourceOpener = std::function<std::unique_ptr<EvdevSource>(std::int32_t& code, QString& detail)>;

  // `overridesExample`, when given, is named beside the override file in the
  // error of a tablet with no resolution.
  EvdevBackend(SourceOpener opener, QString overridesPath, QString overridesExample = {});
  ~EvdevBackend() override;

  // The device file `path`, or with an empty path the first tablet under
  // /dev/input (kNoDevice when there is none, naming a device the user may
  // not read and what gives access to it).
  static SourceOpener DeviceOpener(const QString& path);

  std::intptr_t LibHandle() const override { return 1; }
  bool NoTabletConnected() const override;
  QString DeviceName() const override { return deviceName_; }
  TabletAxes Axes() const override { return axes_; }
  // The cursor of the device last opened (none before the first open),
  // active while it is open and a tool is in proximity.
  std::vector<TabletCursor> Cursors() const override;
  std::int32_t Open() override;
  void Close() override;
  void SetEnabled(bool enabled) override;
  QString ErrorDetail(std::int32_t code) const override;

 private:
  std::int32_t Fail(std::int32_t code);
  void ReadEvents();

  SourceOpener opener_;
  QString overridesPath_;
  QString overridesExample_;
  std::unique_ptr<EvdevSource> source_;
  std::unique_ptr<EvdevDecoder> decoder_;
  std::unique_ptr<QSocketNotifier> notifier_;
  QByteArray pending_;  // the start of a record not read in full
  QString deviceName_;
  TabletAxes axes_;
  std::optional<TabletCursor> cursor_;
  QString lastDetail_;
};

}  // namespace tallyfox::tablet
