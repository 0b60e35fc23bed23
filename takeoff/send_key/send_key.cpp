/*
 * Turns a key string into presses on the current key sink. execute guards against nesting and
 * activates the titled window. SendText then rewrites shifted symbols into groups, splits the text
 * into tokens with TokenAt and hands each token to SendToken, pausing for the delay after each.
 * SendToken reads the Shift, Alt and Ctrl marks of a token, holds them around one named or
 * character key, and releases them in the order they were pressed.
 */
#include "takeoff/send_key/send_key.h"

#include "platform/keys/key_sink.h"
#include "platform/keys/virtual_keys.h"
#include "platform/ui/message_dialog.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace tallyfox {
namespace {

struct NamedKeyEntry {
  const char* name;
  int virtualKey;
};

// These are the names NamedKey matches after trimming and lowercasing both sides; the first
// matching entry wins.
constexpr NamedKeyEntry kNamedKeys[] = {
    {"LButton", 1},    {"RButton", 2},   {"Cancel", 3},    {"MButton", 4},    {"Back", 8},
    {"Tab", 9},        {"Clear", 12},    {"Return", 13},   {"Shift", 16},     {"Control", 17},
    {"Menu", 18},      {"Pause", 19},    {"Capital", 20},  {"Escape", 27},    {"Space", 32},
    {"Prior", 33},     {"Next", 34},     {"End", 35},      {"Home", 36},      {"Left", 37},
    {"Up", 38},        {"Right", 39},    {"Down", 40},     {"Select", 41},    {"Print", 42},
    {"Execute", 43},   {"SnapShot", 44}, {"Insert", 45},   {"Delete", 46},    {"Help", 47},
    {"NumPad0", 96},   {"NumPad1", 97},  {"NumPad2", 98},  {"NumPad3", 99},   {"NumPad4", 100},
    {"NumPad5", 101},  {"NumPad6", 102}, {"NumPad7", 103}, {"NumPad8", 104},  {"NumPad9", 105},
    {"Multiply", 106}, {"Add", 107},     {"Separator", 108}, {"Subtract", 109}, {"Decimal", 110},
    {"Divide", 111},   {"F1", 112},      {"F2", 113},      {"F3", 114},       {"F4", 115},
    {"F5", 116},       {"F6", 117},      {"F7", 118},      {"F8", 119},       {"F9", 120},
    {"F10", 121},      {"F11", 122},     {"F12", 123},     {"F13", 124},      {"F14", 125},
    {"F15", 126},      {"F16", 127},     {"F17", 128},     {"F18", 129},      {"F19", 130},
    {"F20", 131},      {"F21", 132},     {"F22", 133},     {"F23", 134},      {"F24", 135},
    {"NumLock", 144},  {"Scroll", 145},
};

struct ShiftedSymbol {
  char16_t symbol;
  const char16_t* group;
};

// Each shifted symbol and the group that replaces it in RewriteShiftedSymbols.
constexpr ShiftedSymbol kShiftedSymbols[] = {
    {u'!', u"{!1}"}, {u'"', u"{!2}"}, {u'\u00a3', u"{!3}"}, {u'$', u"{!4}"}, {u'%', u"{!5}"},
    {u'^', u"{!6}"}, {u'&', u"{!7}"}, {u'*', u"{!8}"},      {u'(', u"{!9}"}, {u'|', u"{!\\}"},
    {u')', u"{!0}"}, {u'_', u"{!-}"}, {u'+', u"{!=}"},      {u'~', u"{!#}"}, {u'@', u"{!'}"},
    {u':', u"{!;}"}, {u'<', u"{!,}"}, {u'>', u"{!.}"},      {u'?', u"{!/}"}, {u'\u00ac', u"{!`}"},
};

bool IsModifierMark(QChar c) { return c == u'!' || c == u'&' || c == u'^'; }

// Removes the first `mark` of the text; true when there was one.
bool TakeMark(QString& text, QChar mark) {
  const qsizetype at = text.indexOf(mark);
  if (at < 0) return false;
  text.remove(at, 1);
  return true;
}

void PressAndRelease(int virtualKey) {
  keys::CurrentKeySink().Press(virtualKey);
  keys::CurrentKeySink().Release(virtualKey);
}

// The token that starts at `at`: a group or a named key up to its closer
// (closed at the end of the text when it has none), else one character.
QString TokenAt(const QString& text, qsizetype at) {
  const QChar opener = text[at];
  const QChar closer = opener == u'{' ? QChar(u'}') : opener == u'[' ? QChar(u']') : QChar();
  if (closer.isNull()) return text.mid(at, 1);
  const qsizetype end = text.indexOf(closer, at + 1);
  // For example, "[tab" at 0 gives "[tab]", one character longer than the 4 it took. A "{" as the
  // last character gives "{}", which SendToken empties and sends nothing for.
  return end < 0 ? text.mid(at) + closer : text.mid(at, end - at + 1);
}

}  // namespace

QString TSendKey::RewriteShiftedSymbols(const QString& keys) {
  QString out;
  out.reserve(keys.size());
  for (QChar c : keys) {
    // A !, & or ^ right after { is a modifier mark and stays as it is. The same symbol anywhere
    // else becomes its group, so {x!} becomes {x{!1}}.
    const bool modifierAfterBrace = IsModifierMark(c) && out.endsWith(u'{');
    const ShiftedSymbol* rewrite = nullptr;
    for (const ShiftedSymbol& s : kShiftedSymbols) {
      if (s.symbol == c.unicode()) rewrite = &s;
    }
    if (rewrite != nullptr && !modifierAfterBrace) {
      out += QString::fromUtf16(rewrite->group);
    } else {
      out += c;
    }
  }
  return out;
}

int TSendKey::NamedKey(const QString& name) {
  // Only the blanks around a name are dropped: " return " finds Return, while "Num Lock" finds
  // nothing and gives 0.
  const QString wanted = name.trimmed().toLower();
  for (const NamedKeyEntry& entry : kNamedKeys) {
    if (QLatin1String(entry.name).trimmed().toString().toLower() == wanted) return entry.virtualKey;
  }
  return 0;
}

void TSendKey::execute() {
  // A call made during a delivery, reached through the messages a delay lets run, queues its own
  // keys_ and returns. The running call sends those keys after its own text.
  if (delivering_) {
    queued_.append(keys_);
    return;
  }
  delivering_ = true;
  // Ends the delivery on every way out of this function, so the next call delivers at once and no
  // stale keys stay queued.
  struct EndDelivery {
    TSendKey* self;
    ~EndDelivery() {
      self->delivering_ = false;
      self->queued_.clear();
    }
  } end{this};
  ActivateTitleWindow();
  // SendText works on a rewritten copy, so a nested SetKeys during a delay does not alter what
  // this run sends.
  SendText(keys_);
  while (!queued_.isEmpty()) SendText(queued_.takeFirst());
}

void TSendKey::ActivateTitleWindow() const {
  if (titleText_.isEmpty()) return;
  const QWidgetList windows = QApplication::topLevelWidgets();
  // Takes the first of at most 1000 top-level windows whose title, cut to 255 characters, contains
  // the text in any case.
  for (qsizetype i = 0; i < windows.size() && i < 1000; ++i) {
    QWidget* window = windows[i];
    if (window->windowTitle().left(255).contains(titleText_, Qt::CaseInsensitive)) {
      window->raise();
      window->activateWindow();
      return;
    }
  }
  // When no window matches, this only warns; execute still sends the keys.
  ui::MessageDlg("No window containing " + titleText_ + " in the title was found.", ui::MsgDlgType::Warning,
                 ui::mbOK, 0);
}

void TSendKey::SendText(const QString& text) const {
  const QString rewritten = RewriteShiftedSymbols(text);
  for (qsizetype at = 0; at < rewritten.size();) {
    const QString token = TokenAt(rewritten, at);
    // A token closed at the end of the text is one character longer than
    // what it took from it.
    at += std::min(token.size(), rewritten.size() - at);
    SendToken(token);
    // The pause follows every token, the last one included.
    keys::CurrentKeySink().Pause(delay_);
  }
}

void TSendKey::SendToken(QString token) {
  bool shift = false, alt = false, ctrl = false;
  // Only a token holding both braces is a group. The first { and } are removed, then the first !,
  // & and ^, each of which sets its modifier.
  if (token.contains(u'{') && token.contains(u'}')) {
    TakeMark(token, u'{');
    TakeMark(token, u'}');
    shift = TakeMark(token, u'!');
    alt = TakeMark(token, u'&');
    ctrl = TakeMark(token, u'^');
  }
  // An uppercase first letter adds Shift, so {&X} holds both Shift and Alt.
  if (!token.isEmpty() && token[0] >= u'A' && token[0] <= u'Z') shift = true;

  // Modifiers are pressed in the order Shift, Alt, Ctrl and released in that same order, not
  // reversed.
  const std::pair<bool, int> modifiers[] = {{shift, keys::VK_SHIFT}, {alt, keys::VK_MENU}, {ctrl, keys::VK_CONTROL}};
  for (const auto& [held, key] : modifiers) {
    if (held) keys::CurrentKeySink().Press(key);
  }
  const qsizetype open = token.indexOf(u'[');
  const qsizetype close = open < 0 ? -1 : token.indexOf(u']', open + 1);
  // A bracketed name sends its key, or nothing when the name is unknown, while the modifiers are
  // still pressed and released. Otherwise only the first character is sent, and only if it has a
  // virtual key.
  if (open >= 0 && close >= 0) {
    if (const int key = NamedKey(token.mid(open + 1, close - open - 1)); key != 0) PressAndRelease(key);
  } else if (!token.isEmpty()) {
    if (const std::optional<int> key = keys::VirtualKeyOfChar(token[0])) PressAndRelease(*key);
  }
  for (const auto& [held, key] : modifiers) {
    if (held) keys::CurrentKeySink().Release(key);
  }
}

}  // namespace tallyfox
