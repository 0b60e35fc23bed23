/*
 * Saves and restores the shortcuts of the takeoff window's commands through a TJebSaver. Only
 * visible actions whose "Tag" is 0 to 999 take part, and each is keyed by its caption plus "
 * Shortcut". On the first restore each action's shortcut at that moment is kept on the action as a
 * dynamic property, so later restores can fall back to it. Restore walks the actions in order and
 * tracks the codes already handed out, so an earlier action keeps a disputed code.
 */
#include "takeoff/shortcuts/action_shortcuts.h"

#include "foundation/settings/jeb_saver.h"

#include <QAction>
#include <QSet>
#include <QWidget>

namespace tallyfox {
namespace {

constexpr const char* kBuiltInProperty = "builtInShortCut";
constexpr int kNotStored = -1;

QList<QAction*> StoredActions(const QWidget& window) {
  QList<QAction*> stored;
  for (QAction* action : window.actions()) {
    // An action without a "Tag" property reads as 0 and is therefore stored.
    const int tag = action->property("Tag").toInt();
    if (action->isVisible() && tag >= 0 && tag <= 999) stored.append(action);
  }
  return stored;
}

QString KeyOf(const QAction& action) { return action.text() + QStringLiteral(" Shortcut"); }

keys::ShortCut CurrentShortCut(const QAction& action) { return keys::KeySequenceToShortCut(action.shortcut()); }

// Only the first call records the action's shortcut. Later calls return that recorded value even
// after the user has changed the shortcut, so restores always fall back to the same code.
keys::ShortCut BuiltInShortCut(QAction& action) {
  const QVariant kept = action.property(kBuiltInProperty);
  if (kept.isValid()) return static_cast<keys::ShortCut>(kept.toUInt());
  const keys::ShortCut builtIn = CurrentShortCut(action);
  action.setProperty(kBuiltInProperty, builtIn);
  return builtIn;
}

}  // namespace

const QList<keys::ShortCut>& ReservedShortCuts() {
  static const QList<keys::ShortCut> reserved{112,   32835, 32836, 32837, 32838, 32840, 32847, 32851,
                                              32854, 32858, 32883, 16451, 16467, 16470, 16472};
  return reserved;
}

void RestoreActionShortcuts(TJebSaver& saver, const QWidget& actions) {
  QSet<keys::ShortCut> held;
  for (QAction* action : StoredActions(actions)) {
    const keys::ShortCut builtIn = BuiltInShortCut(*action);
    const std::int32_t stored = saver.restoreInteger(KeyOf(*action), kNotStored);
    // A value outside 0 to 0xffff, or a nonzero one that is no key shortcut, is ignored in favour
    // of the built-in code; -1 for a missing key falls into this case.
    const bool usable = stored >= 0 && stored <= 0xffff &&
                        (stored == 0 || keys::IsKeyShortCut(static_cast<keys::ShortCut>(stored)));
    keys::ShortCut code = usable ? static_cast<keys::ShortCut>(stored) : builtIn;
    // The reserved list is checked only for stored codes, not for built-in ones. If two commands
    // store the same code X, the first gets X and the second gets its built-in code, or none if an
    // earlier command already holds that code.
    const bool refused = code != 0 && (held.contains(code) || (usable && ReservedShortCuts().contains(code)));
    if (refused) code = held.contains(builtIn) ? 0 : builtIn;
    action->setShortcuts(keys::ShortCutToKeySequences(code));
    if (code != 0) held.insert(code);
  }
}

void SaveActionShortcuts(TJebSaver& saver, const QWidget& actions) {
  // This writes the shortcut each action has now, not its built-in one.
  for (QAction* action : StoredActions(actions)) saver.saveInteger(KeyOf(*action), CurrentShortCut(*action));
}

}  // namespace tallyfox
