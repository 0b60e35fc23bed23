#pragma once
// A settings file that cannot be written (no rights, no space, a folder in
// its place) never stops the work: the failed write is dropped and the user
// is told once per file and session, with the file's name and the reason.

#include "platform/ini/ini_file.h"

#include <utility>

namespace tallyfox {

void ReportSettingsWriteFailure(const ini::EIniWriteError& failure) noexcept;

// Runs `write`; a settings write failure is reported and not passed on.
template <typename Write>
void WriteSettingsOrReport(Write&& write) {
  try {
    std::forward<Write>(write)();
  } catch (const ini::EIniWriteError& failure) {
    ReportSettingsWriteFailure(failure);
  }
}

// While one lives, failures are kept instead of shown; they are shown as the
// last one ends. A form's save as it closes holds one until its close steps
// are done, so that telling the user cannot come between them.
class DeferredSettingsWriteReports {
 public:
  DeferredSettingsWriteReports() noexcept;
  ~DeferredSettingsWriteReports();
  DeferredSettingsWriteReports(const DeferredSettingsWriteReports&) = delete;
  DeferredSettingsWriteReports& operator=(const DeferredSettingsWriteReports&) = delete;
};

}  // namespace tallyfox
