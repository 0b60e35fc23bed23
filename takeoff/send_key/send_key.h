#pragma once
// Types a string of keys into the host's window, one key event at a time,
// through the keys layer (platform/keys). The key language:
//
//   {...}   a group: "!" holds Shift, "&" Alt, "^" Ctrl (each once, anywhere
//           in the group) while the rest of the group is pressed: a named
//           key in brackets or a single character
//   [name]  a named key ("Tab", "F4", "NumPad0", ...), case and surrounding
//           blanks ignored
//   other   one character; an uppercase letter carries Shift
//
// Shifted symbols are rewritten into groups of Shift and the unshifted key
// of a United Kingdom keyboard ("!" is "{!1}"). A group or name left open
// ends at the end of the text.
//
// Delivery is one at a time: a call of execute made while another is
// delivering (from a handler that runs during a delay) queues its keys
// behind the running delivery and returns at once.

#include <QString>
#include <QStringList>

namespace tallyfox {

class TSendKey {
 public:
  const QString& Keys() const { return keys_; }
  void SetKeys(const QString& keys) { keys_ = keys; }
  // When not empty, the top-level window whose title contains it is brought
  // to the foreground before sending.
  const QString& TitleText() const { return titleText_; }
  void SetTitleText(const QString& text) { titleText_ = text; }
  // Milliseconds to wait after each key token, letting messages run.
  int Delay() const { return delay_; }
  void SetDelay(int ms) { delay_ = ms; }

  // Sends Keys; returns when every key has been sent and every delay has
  // passed (or at once, with the keys queued, while another call delivers).
  void execute();

  // The text with every shifted symbol rewritten into its group.
  static QString RewriteShiftedSymbols(const QString& keys);
  // The virtual key of a named key, or 0 when the name is unknown.
  static int NamedKey(const QString& name);

 private:
  void ActivateTitleWindow() const;
  void SendText(const QString& text) const;
  static void SendToken(QString token);

  QString keys_;
  QString titleText_;
  int delay_ = 0;
  bool delivering_ = false;
  QStringList queued_;
};

}  // namespace tallyfox
