/*
 * Opens a tablet through an opener, checks it against the override file, decodes its evdev records
 * and delivers packets. Open calls the opener and reads the overrides, then asks DescribeTablet
 * whether the device fits. Only for a fitting device does it build the axes, the cursor, a decoder
 * and a socket notifier. The notifier calls ReadEvents whenever the device can be read. Close
 * undoes this, stopping the notifier first.
 */
#include "tabletserver/backend_evdev.h"

#include "tabletserver/device_access.h"
#include "tabletserver/evdev_device.h"
#include "tabletserver/tablet_errors.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tallyfox::tablet {

EvdevBackend::EvdevBackend(SourceOpener opener, QString overridesPath, QString overridesExample)
    : opener_(std::move(opener)),
      overridesPath_(std::move(overridesPath)),
      overridesExample_(std::move(overridesExample)) {}

EvdevBackend::~EvdevBackend() { Close(); }

EvdevBackend::SourceOpener EvdevBackend::DeviceOpener(const QString& path) {
  return [path](std::int32_t& code, QString& detail) -> std::unique_ptr<EvdevSource> {
    // With no path the first tablet under /dev/input is searched for; `denied` names a device that
    // could not be read, and it feeds the detail only when one was met.
    if (path.isEmpty()) {
      QString denied;
      std::unique_ptr<EvdevDevice> device = FindTablet("/dev/input", denied);
      if (!device) {
        code = kNoDevice;
        if (!denied.isEmpty()) {
          detail = QString("%1, and any other input device this user may not read, was passed over: %2")
                       .arg(denied, DeviceOpenReason(denied, EACCES));
        }
      }
      return device;
    }
    int error = 0;
    std::unique_ptr<EvdevDevice> device = EvdevDevice::Open(path, error);
    if (!device) {
      code = kDeviceOpenFailed;
      detail = DeviceOpenReason(path, error);
    }
    return device;
  };
}

bool EvdevBackend::NoTabletConnected() const {
  // While a session is open a tablet counts as connected; otherwise a source is opened as a probe
  // and dropped at once.
  if (source_) return false;
  std::int32_t code = 0;
  QString detail;
  return opener_(code, detail) == nullptr;
}

std::int32_t EvdevBackend::Fail(std::int32_t code) {
  // Releases the half-opened source so that a failed Open leaves nothing open.
  source_.reset();
  return code;
}

std::int32_t EvdevBackend::Open() {
  std::int32_t code = kTabletOk;
  lastDetail_.clear();
  source_ = opener_(code, lastDetail_);
  // The opener has already set the code and the detail.
  if (!source_) return code;
  const EvdevDeviceDescription& device = source_->Description();
  deviceName_ = device.name;
  AppliedOverrides overrides;
  try {
    overrides = OverridesFor(ReadDeviceOverridesFile(overridesPath_), device);
  } catch (const EDeviceOverridesError& error) {
    lastDetail_ = error.Message();
    return Fail(kOverrideFileError);
  }
  EvdevTablet tablet;
  switch (DescribeTablet(device, overrides, tablet)) {
    case TabletFitness::NotATablet: return Fail(kNotATablet);
    case TabletFitness::NoResolution:
      // For example "The file is X; Y is an example of it." when an example is given, or "The file
      // is X." without one.
      lastDetail_ = QString("The file is %1").arg(overridesPath_);
      if (!overridesExample_.isEmpty()) lastDetail_ += QString("; %1 is an example of it").arg(overridesExample_);
      lastDetail_ += '.';
      return Fail(kNoResolution);
    case TabletFitness::Fit: break;
  }
  axes_ = CountAxes(tablet);
  cursor_ = DeviceCursor(deviceName_, tablet, false);
  EvdevSource* source = source_.get();
  // The decoder reads state through this raw source pointer, which stays valid while source_ holds
  // the same source.
  decoder_ = std::make_unique<EvdevDecoder>(tablet, [source] { return source->ReadState(); });
  // Starts decoding from the device's present state, not from an empty one.
  decoder_->Reset(source_->ReadState());
  // Bytes left from an earlier session must not join this device's records.
  pending_.clear();
  notifier_ = std::make_unique<QSocketNotifier>(source_->Fd(), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadEvents(); });
  return kTabletOk;
}

std::vector<TabletCursor> EvdevBackend::Cursors() const {
  if (!cursor_) return {};
  TabletCursor cursor = *cursor_;
  cursor.active = decoder_ && decoder_->InProximity();
  return {cursor};
}

void EvdevBackend::Close() {
  // Stopped first so that ReadEvents cannot run against a source that is about to go.
  notifier_.reset();
  if (source_) source_->Grab(false);
  source_.reset();
  decoder_.reset();
}

void EvdevBackend::SetEnabled(bool enabled) {
  if (source_) source_->Grab(enabled);
}

void EvdevBackend::ReadEvents() {
  char buffer[64 * sizeof(input_event)];
  for (;;) {
    const ssize_t got = ::read(source_->Fd(), buffer, sizeof buffer);
    if (got <= 0) {
      // End of a recorded stream, or a device that went away: stop reading.
      if (got == 0 || (errno != EAGAIN && errno != EINTR)) notifier_->setEnabled(false);
      if (got < 0 && errno == EINTR) continue;
      return;
    }
    pending_.append(buffer, got);
    qsizetype used = 0;
    // Only whole records are taken: with three and a half records pending, three are decoded and
    // the half stays in pending_.
    for (; pending_.size() - used >= qsizetype(sizeof(input_event)); used += sizeof(input_event)) {
      input_event event;
      std::memcpy(&event, pending_.constData() + used, sizeof event);
      // A handler may close the context, and with it this source.
      if (const std::optional<TabletPacket> packet = decoder_->Feed(event)) Deliver(*packet);
      // Deliver may have closed the session, which frees decoder_; return before touching pending_
      // again.
      if (!decoder_) return;
    }
    pending_.remove(0, used);
  }
}

// The detail of the last Open, whatever code is asked about.
QString EvdevBackend::ErrorDetail(std::int32_t) const { return lastDetail_; }

}  // namespace tallyfox::tablet
