#pragma once
// No tablet driver: nothing opens, LibHandle is 0, and the owner runs
// without a tablet.

#include "tabletserver/tablet_backend.h"
#include "tabletserver/tablet_errors.h"

namespace tallyfox::tablet {

class NoneBackend : public TabletBackend {
 public:
  std::intptr_t LibHandle() const override { return 0; }
  bool NoTabletConnected() const override { return true; }
  QString DeviceName() const override { return {}; }
  TabletAxes Axes() const override { return {}; }
  std::int32_t Open() override { return kNoDriver; }
  void Close() override {}
  void SetEnabled(bool) override {}
  QString ErrorDetail(std::int32_t) const override { return {}; }
};

}  // namespace tallyfox::tablet
