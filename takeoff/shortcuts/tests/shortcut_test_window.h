/*
 * Builds eight actions on one widget, each from a caption and a shortcut code turned into key
 * sequences. The actions are public pointers, so tests can check each command directly. CodeOf
 * reads an action's primary key sequence back as a code, so tests compare plain numbers.
 */
#pragma once
// A window with commands like the takeoff window's, for the shortcut tests.

#include "platform/keys/shortcut_code.h"

#include <QAction>
#include <QWidget>

namespace tallyfox::testing {

class ShortcutTestWindow : public QWidget {
 public:
  ShortcutTestWindow() {
    deleteLast = Add("&Delete Last Point", 8);
    arc = Add("Arc", 0xc041);               // Ctrl+Alt+A
    circle = Add("Circle", 0xc043);         // Ctrl+Alt+C
    negative = Add("Negative area or line", 109);
    help = Add("Help on Takeoff Window...", 0);
    start = Add("Start Takeoff", 0);
    // Highlight is hidden and Movement carries Tag 1000; in the tests neither gets a list row or
    // an INI line.
    hidden = Add("Highlight", 0xc048);
    hidden->setVisible(false);
    untagged = Add("Movement", 0);
    untagged->setProperty("Tag", 1000);
  }

  QAction* Add(const char* caption, keys::ShortCut code) {
    // The window is the QObject parent, so each action is deleted with it.
    auto* action = new QAction(QString::fromLatin1(caption), this);
    action->setShortcuts(keys::ShortCutToKeySequences(code));
    addAction(action);
    return action;
  }

  // shortcut() is only the primary sequence; an action's other sequences, such as Start's keypad
  // key, are not read.
  static keys::ShortCut CodeOf(const QAction* action) { return keys::KeySequenceToShortCut(action->shortcut()); }

  QAction* deleteLast;
  QAction* arc;
  QAction* circle;
  QAction* negative;
  QAction* help;
  QAction* start;
  QAction* hidden;
  QAction* untagged;
};

}  // namespace tallyfox::testing
