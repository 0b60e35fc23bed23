#pragma once
// A back end that could not be set up (a replay script with an error, an
// unknown back-end name): every open fails with the reason.

#include "tabletserver/tablet_backend.h"
#include "tabletserver/tablet_errors.h"

#include <utility>

namespace tallyfox::tablet {

class FailedBackend : public TabletBackend {
 public:
  explicit FailedBackend(QString reason) : reason_(std::move(reason)) {}

  std::intptr_t LibHandle() const override { return 1; }
  bool NoTabletConnected() const override { return true; }
  QString DeviceName() const override { return {}; }
  TabletAxes Axes() const override { return {}; }
  std::int32_t Open() override { return kBackendError; }
  void Close() override {}
  void SetEnabled(bool) override {}
  QString ErrorDetail(std::int32_t) const override { return reason_; }

 private:
  QString reason_;
};

}  // namespace tallyfox::tablet
