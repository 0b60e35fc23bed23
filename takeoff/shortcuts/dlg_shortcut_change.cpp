/*
 * Builds the one-shortcut change dialog around a THotKeyEdit. The Enter and Bk Sp buttons are
 * TModifierButtons, which remember the Ctrl and Alt state of the release that clicked them.
 * TakeKey turns that state plus the key name into a shortcut through its text form. A printable
 * character typed while the dialog has the keys is mapped to a virtual key with Ctrl and Alt
 * added. ShortCut and SetShortCut just pass the code to and from the field.
 */
#include "takeoff/shortcuts/dlg_shortcut_change.h"

#include "platform/keys/virtual_keys.h"
#include "platform/ui/exception_boundary.h"
#include "takeoff/shortcuts/hot_key_edit.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <optional>
#include <utility>

namespace tallyfox {
namespace {

constexpr int kHelpContext = 1200;

// "Alt+", "Ctrl+" or "Ctrl+Alt+" for the held keys; Shift is not taken.
QString HeldModifierText(Qt::KeyboardModifiers held) {
  // Ctrl is added before Alt so both held give "Ctrl+Alt+", the order the text form is built in.
  QString text;
  if (held & Qt::ControlModifier) text += QStringLiteral("Ctrl+");
  if (held & Qt::AltModifier) text += QStringLiteral("Alt+");
  return text;
}

// A button that knows the modifier keys held when it was clicked.
class TModifierButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

  // The keys held at the click that is being handled; with no such click
  // (a click from code), the keys held now.
  Qt::KeyboardModifiers Held() const { return fClickHeld.value_or(QGuiApplication::keyboardModifiers()); }

 protected:
  // A push button emits clicked while handling the release, so wrapping the base handler lets the
  // clicked slot read the modifiers of that very event.
  void mouseReleaseEvent(QMouseEvent* event) override { WithHeld(event->modifiers(), [&] { QPushButton::mouseReleaseEvent(event); }); }
  void keyReleaseEvent(QKeyEvent* event) override { WithHeld(event->modifiers(), [&] { QPushButton::keyReleaseEvent(event); }); }

 private:
  template <typename Step>
  void WithHeld(Qt::KeyboardModifiers held, Step step) {
    // The value is cleared after the step, so a later click() from code falls back to the keyboard
    // state at that moment.
    fClickHeld = held;
    step();
    fClickHeld.reset();
  }

  std::optional<Qt::KeyboardModifiers> fClickHeld;
};

}  // namespace

TdlgShortcutChange::TdlgShortcutChange(QWidget* parent)
    : TdlgBase(parent),
      GroupBox1(new QGroupBox(QStringLiteral("Change shortcut"), this)),
      HotKey1(new THotKeyEdit(GroupBox1)),
      btnNone(new QPushButton(QStringLiteral("&None"), GroupBox1)),
      btnEnter(new TModifierButton(QStringLiteral("Enter"), GroupBox1)),
      btnBkSp(new TModifierButton(QStringLiteral("Bk Sp"), GroupBox1)) {
  setObjectName(QStringLiteral("dlgShortcutChange"));
  setWindowTitle(QStringLiteral("Change Shortcut"));
  SetHelpContext(kHelpContext);
  resize(262, 120);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(7, 7, 170, 106);
  HotKey1->setObjectName(QStringLiteral("HotKey1"));
  HotKey1->setGeometry(10, 22, 150, 22);
  HotKey1->SetHotKey(13);
  btnNone->setObjectName(QStringLiteral("btnNone"));
  btnNone->setGeometry(10, 54, 70, 24);
  btnEnter->setObjectName(QStringLiteral("btnEnter"));
  btnEnter->setGeometry(90, 54, 70, 24);
  btnBkSp->setObjectName(QStringLiteral("btnBkSp"));
  btnBkSp->setGeometry(10, 80, 70, 24);
  // With auto-default off, a focused button does not become the dialog's default, so Return is not
  // taken as a click on it.
  for (QPushButton* button : {btnNone, btnEnter, btnBkSp}) button->setAutoDefault(false);
  // None sets the field to 0, meaning no shortcut, and hands focus back so the next key goes to
  // the field.
  connect(btnNone, &QPushButton::clicked, this, [this] {
    HotKey1->SetHotKey(0);
    HotKey1->setFocus();
  });
  for (const auto& key : {std::pair{btnEnter, "Enter"}, std::pair{btnBkSp, "BkSp"}}) {
    // The cast holds because both pairs carry the TModifierButton objects built above, though the
    // members are typed as QPushButton.
    auto* button = static_cast<TModifierButton*>(key.first);
    const QString keyName = QString::fromLatin1(key.second);
    connect(button, &QPushButton::clicked, this,
            [this, button, keyName] { ui::Guarded([&] { TakeKey(keyName, button->Held()); }); });
  }
}

keys::ShortCut TdlgShortcutChange::ShortCut() const { return HotKey1->HotKey(); }

void TdlgShortcutChange::SetShortCut(keys::ShortCut shortCut) { HotKey1->SetHotKey(shortCut); }

void TdlgShortcutChange::FormShow() {
  TdlgBase::FormShow();
  HotKey1->setFocus();
}

void TdlgShortcutChange::TakeKey(const QString& keyName, Qt::KeyboardModifiers held) {
  // For example, Enter clicked with Ctrl and Alt held gives "Ctrl+Alt+Enter". If the text yields
  // no shortcut, the field keeps its value.
  const auto shortCut = keys::TextToShortCut(HeldModifierText(held) + keyName);
  if (shortCut) HotKey1->SetHotKey(*shortCut);
}

void TdlgShortcutChange::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Only one visible, non-space character is taken, and only when it has a virtual key; anything
  // else, such as Escape or Return, goes on to the base dialog.
  if (text.size() == 1 && text[0].isPrint() && !text[0].isSpace()) {
    if (const auto virtualKey = keys::VirtualKeyOfChar(text[0])) {
      // Shift is not taken: Ctrl+A typed here gives scCtrl combined with the virtual key of 'A'.
      const keys::ShortCut held = (event->modifiers() & Qt::ControlModifier ? keys::scCtrl : 0) |
                                  (event->modifiers() & Qt::AltModifier ? keys::scAlt : 0);
      HotKey1->SetHotKey(static_cast<keys::ShortCut>(held | *virtualKey));
      return;
    }
  }
  TdlgBase::keyPressEvent(event);
}

}  // namespace tallyfox
