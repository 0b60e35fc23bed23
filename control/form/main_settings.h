#pragma once
// One key of the control's settings section "Main": how the form reads it
// into its place and writes it from there.


#include <QString>

#include <functional>

namespace tallyfox {

class TJebSaver;

struct TMainSetting {
  QString Key;
  std::function<void(TJebSaver& saver)> Restore;
  std::function<void(TJebSaver& saver)> Save;
};

}  // namespace tallyfox
