#include "foundation/placement/form_pos_saver.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/screen_facts.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace tallyfox {
namespace {

// The placement's show command for a stored window state; 0 for none.
quint32 ShowCommand(int windowState) {
  switch (windowState) {
    case ui::wsNormal: return ui::SW_SHOWNORMAL;
    case ui::wsMinimized: return ui::SW_SHOWMINIMIZED;
    case ui::wsMaximized: return ui::SW_SHOWMAXIMIZED;
    default: return 0;
  }
}

// Keeps a default coordinate so that the default rectangle stays on the screen.
int KeepOnScreen(qint64 position, qint64 size, qint64 screenSize) {
  if (position + size > screenSize) position = screenSize - size;
  return static_cast<int>(std::clamp<qint64>(position, 0, INT32_MAX));
}

qint32 ToInt32(qint64 value) { return static_cast<qint32>(std::clamp<qint64>(value, INT32_MIN, INT32_MAX)); }

// A stored coordinate or size as a rectangle's, within a range whose sums cannot overflow.
int ToCoordinate(qint64 value) {
  constexpr qint64 kFar = 1 << 24;
  return static_cast<int>(std::clamp<qint64>(value, -kFar, kFar));
}

// The least client size at which the form holds its controls: its layout's
// minimum or, for a form that places its controls itself, the room they take
// now; never below the minimum size the form sets itself.
QSize LeastSize(const QWidget& form) {
  QSize least = form.minimumSize();
  if (form.layout() != nullptr) return least.expandedTo(form.minimumSizeHint());
  const QRect children = form.childrenRect();
  if (!children.isEmpty()) least = least.expandedTo(QSize(children.right() + 1, children.bottom() + 1));
  return least;
}

}  // namespace

TFormPosSaver::TFormPosSaver(ui::Form* owner) : TJebSaver(owner), fForm(*owner) {
  fForm.AddShowHook([this] {
    if (!fLoaded) Loaded();
    if (fHooked) Restore();
  });
  // A save that cannot be written is told once the form's close steps ran.
  fForm.AddCloseHook([this] {
    if (!fHooked) return;
    fCloseReports = std::make_unique<DeferredSettingsWriteReports>();
    Save();
  });
  fForm.AddClosedHook([this] { fCloseReports.reset(); });
}

void TFormPosSaver::Loaded() {
  if (fLoaded) return;
  if (fHookShowClose) {
    fHooked = true;
    if (fDefaultCenter) CenterDefaults();
  }
  fLoaded = true;
}

void TFormPosSaver::CenterDefaults() {
  const ui::ScreenFacts screen = ui::CurrentScreen();
  const QWidget* mainForm = ui::MainForm();
  qint64 top = 0;
  qint64 left = 0;
  if (fApplicationCenter && mainForm != nullptr && mainForm != &fForm) {
    const QRect main = mainForm->frameGeometry();
    top = main.top() + (qint64(main.height()) - fDefaultHeight) / 2;
    left = main.left() + (qint64(main.width()) - fDefaultWidth) / 2;
  } else {
    top = (qint64(screen.height) - fDefaultHeight) / 2;
    left = (qint64(screen.width) - fDefaultWidth) / 2;
  }
  fDefaultLeft = KeepOnScreen(left, fDefaultWidth, screen.width);
  fDefaultTop = KeepOnScreen(top, fDefaultHeight, screen.height);
}

TFormPosSaver::Bounds TFormPosSaver::DefaultBounds() const {
  return {fDefaultLeft, fDefaultTop, fDefaultWidth, fDefaultHeight};
}

TFormPosSaver::Bounds TFormPosSaver::StoredBounds() {
  Bounds b{};
  b.top = restoreInteger(QStringLiteral("Top"), fDefaultTop);
  b.left = restoreInteger(QStringLiteral("Left"), fDefaultLeft);
  b.width = restoreInteger(QStringLiteral("Width"), fDefaultWidth);
  b.height = restoreInteger(QStringLiteral("Height"), fDefaultHeight);
  if (b.width <= 0) b.width = fDefaultWidth;
  if (b.height <= 0) b.height = fDefaultHeight;
  return b;
}

void TFormPosSaver::RestoreWindowState() {
  const int state = restoreInteger(QStringLiteral("WindowState"), ui::wsNormal);
  fWindowState = static_cast<ui::WindowState>(state);
  if (!fUsePlacement) return;
  if (const quint32 command = ShowCommand(state); command != 0) fWindowPlacement.showCmd = command;
}

void TFormPosSaver::RestoreBounds(bool resetOffScreen) {
  Bounds b = StoredBounds();
  // The window's frame around the stored client size, which must lie on the desktop.
  const QMargins frame = ui::FrameMargins(fForm);
  const auto frameOf = [&frame](const Bounds& bounds) {
    return QRect(ToCoordinate(bounds.left), ToCoordinate(bounds.top), ToCoordinate(bounds.width),
                 ToCoordinate(bounds.height))
        .adjusted(0, 0, frame.left() + frame.right(), frame.top() + frame.bottom());
  };
  if (resetOffScreen && !ui::OnDesktop(frameOf(b))) b = DefaultBounds();
  // A size smaller than the layout needs is not applied: the default size
  // (the form's own size when it has none), never below that least size.
  const QSize least = LeastSize(fForm);
  if (b.width < least.width() || b.height < least.height()) {
    b.width = std::max<qint64>(fDefaultWidth > 0 ? fDefaultWidth : fForm.width(), least.width());
    b.height = std::max<qint64>(fDefaultHeight > 0 ? fDefaultHeight : fForm.height(), least.height());
  }
  // Fit to the desktop: a frame not wholly on a screen is brought onto one.
  const QRect fitted = ui::FitOnDesktop(frameOf(b));
  b = {fitted.left(), fitted.top(), std::max(fitted.width() - frame.left() - frame.right(), 0),
       std::max(fitted.height() - frame.top() - frame.bottom(), 0)};
  if (fUsePlacement) {
    fWindowPlacement.rcNormalPosition = {ToInt32(b.left), ToInt32(b.top), ToInt32(b.left + b.width),
                                         ToInt32(b.top + b.height)};
  } else {
    fForm.move(ToInt32(b.left), ToInt32(b.top));
    fForm.resize(ToInt32(b.width), ToInt32(b.height));
  }
}

void TFormPosSaver::Restore() {
  if (!Enabled()) return;
  RunWithStore([this] {
    fWindowPlacement = ui::GetWindowPlacement(fForm);
    fWindowPlacement.length = sizeof(ui::WindowPlacement);
    const bool registryMode = RegistryObject() != nullptr;
    if (!registryMode && Ini()->ReadSection(Section()).isEmpty()) {
      // Nothing stored: the normal state and, read below, the default rectangle.
      fWindowState = ui::wsNormal;
      if (fUsePlacement) fWindowPlacement.showCmd = ui::SW_SHOWNORMAL;
    } else {
      RestoreWindowState();
      if (registryMode && fUsePlacement && fWindowState == ui::wsMaximized) fWindowPlacement.ptMaxPosition = {0, 0};
    }
    // Only the registry's positions return to the default rectangle when off the screen.
    RestoreBounds(registryMode);
    FireRestoring();
  });
}

void TFormPosSaver::SavePlacement(int windowState) {
  const ui::WindowRect& r = fWindowPlacement.rcNormalPosition;
  saveInteger(QStringLiteral("Top"), r.top);
  saveInteger(QStringLiteral("Left"), r.left);
  saveInteger(QStringLiteral("Width"), ToInt32(qint64(r.right) - r.left));
  saveInteger(QStringLiteral("Height"), ToInt32(qint64(r.bottom) - r.top));
  if (windowState >= 0) saveInteger(QStringLiteral("WindowState"), windowState);
}

void TFormPosSaver::Save() {
  if (!Enabled()) return;
  RunWithStore([this] {
    fWindowPlacement = ui::GetWindowPlacement(fForm);
    fWindowPlacement.length = sizeof(ui::WindowPlacement);
    if (RegistryObject() != nullptr) {
      SavePlacement(ui::FormWindowState(fForm));
    } else {
      // The INI file takes the state from the show command; another command writes none.
      const quint32 command = fWindowPlacement.showCmd;
      SavePlacement(command == ui::SW_SHOWNORMAL      ? 0
                    : command == ui::SW_SHOWMINIMIZED ? 1
                    : command == ui::SW_SHOWMAXIMIZED ? 2
                                                      : -1);
    }
    FireSaving();
  });
}

}  // namespace tallyfox
