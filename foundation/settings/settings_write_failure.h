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

}  // namespace tallyfox
