#pragma once
// Shortcuts of the keypad's keys ("Num -", keypad Enter): Qt reports those
// keys with the keypad modifier, but on an X11 desktop its shortcut map
// matches them as the main keyboard's keys, so a command that carries the
// keypad key never runs (and one that carries the main key runs instead).
// An application-wide filter matches keypad keys itself: a key with the
// keypad modifier runs the enabled, visible action of the focused window
// (the receiver and its parents up to the window) that carries exactly that
// key, and no other shortcut or control sees it. Popup menus keep their
// keys.

namespace tallyfox::ui {

// Installs the filter on the running application, once; the application
// object of ours installs it.
void InstallKeypadShortcuts();

}  // namespace tallyfox::ui
