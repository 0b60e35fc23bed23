#pragma once
// The placement saver: a settings saver that also keeps its owner form's
// position, size and window state. Hooked to the form's show and close, it
// restores the placement before the form's own show handler runs and saves it
// on every way the form closes; a save that cannot be written is told after
// the form's close steps. With UsePlacement the restored placement
// waits in WindowPlacement() for the form to apply it (the base dialog does so
// in its show handler); otherwise the saver sets the form's bounds itself.
//
// Stored values, in the saver's section or key: "Top", "Left", "Width",
// "Height" of the normal window rectangle and "WindowState" (0 normal,
// 1 minimized, 2 maximized). A stored width or height of 0 or less, or a size
// smaller than the form's layout needs, gives the default size (the form's
// own size where it has no default, never below what the layout needs); a
// rectangle not wholly on the screen is clipped to it and centred. The
// arithmetic is done in 64 bits, so stored extremes cannot overflow before
// the rectangle is fitted to the screen.

#include "foundation/settings/jeb_saver.h"
#include "foundation/settings/settings_write_failure.h"
#include "platform/ui/window_placement.h"

#include <QtGlobal>

#include <memory>

namespace tallyfox {

namespace ui {
class Form;
}

class TFormPosSaver : public TJebSaver {
 public:
  explicit TFormPosSaver(ui::Form* owner);

  bool HookShowClose() const { return fHookShowClose; }
  void SetHookShowClose(bool hook) { fHookShowClose = hook; }
  bool UsePlacement() const { return fUsePlacement; }
  void SetUsePlacement(bool use) { fUsePlacement = use; }
  bool ApplicationCenter() const { return fApplicationCenter; }
  void SetApplicationCenter(bool center) { fApplicationCenter = center; }
  bool DefaultCenter() const { return fDefaultCenter; }
  void SetDefaultCenter(bool center) { fDefaultCenter = center; }
  int DefaultLeft() const { return fDefaultLeft; }
  void SetDefaultLeft(int left) { fDefaultLeft = left; }
  int DefaultTop() const { return fDefaultTop; }
  void SetDefaultTop(int top) { fDefaultTop = top; }
  int DefaultWidth() const { return fDefaultWidth; }
  void SetDefaultWidth(int width) { fDefaultWidth = width; }
  int DefaultHeight() const { return fDefaultHeight; }
  void SetDefaultHeight(int height) { fDefaultHeight = height; }

  const ui::WindowPlacement& WindowPlacement() const { return fWindowPlacement; }
  ui::WindowState WindowState() const { return fWindowState; }

  // Runs once the owner form is complete (at the latest when it is first
  // shown): with HookShowClose the show and close hooks start to work, and
  // with DefaultCenter the default position is centred.
  void Loaded();

  void Restore() override;
  void Save() override;

 private:
  // A rectangle in 64 bits: left, top, width, height.
  struct Bounds {
    qint64 left, top, width, height;
  };

  void CenterDefaults();
  Bounds DefaultBounds() const;
  // The stored bounds, each value defaulting to its Default property.
  Bounds StoredBounds();
  void RestoreWindowState();
  // Restores the normal rectangle into WindowPlacement (UsePlacement) or the
  // form's bounds, no smaller than the layout needs and fitted to the screen.
  void RestoreBounds(bool resetOffScreen);
  void SavePlacement(int windowState);

  ui::Form& fForm;
  bool fHookShowClose = true;
  bool fUsePlacement = true;
  bool fApplicationCenter = false;
  bool fDefaultCenter = false;
  int fDefaultLeft = 0;
  int fDefaultTop = 0;
  int fDefaultWidth = 0;
  int fDefaultHeight = 0;
  ui::WindowPlacement fWindowPlacement;
  ui::WindowState fWindowState = ui::wsNormal;
  bool fLoaded = false;
  bool fHooked = false;
  // Held from the save as the form closes until its close steps are done.
  std::unique_ptr<DeferredSettingsWriteReports> fCloseReports;
};

}  // namespace tallyfox
