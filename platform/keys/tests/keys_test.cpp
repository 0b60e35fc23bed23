#include "platform/keys/faked_key_return.h"
#include "platform/keys/host_window_sink.h"
#include "platform/keys/key_sink.h"
#include "platform/keys/posted_keys.h"
#include "platform/keys/recording_sink.h"
#include "platform/keys/virtual_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace tallyfox::keys {
namespace {

// Keeps "press:<key>:<modifiers>:<text>" of every key event it receives.
class KeyLog : public QWidget {
 public:
  QStringList events;

 protected:
  void keyPressEvent(QKeyEvent* e) override { Log("press", e); }
  void keyReleaseEvent(QKeyEvent* e) override { Log("release", e); }

 private:
  void Log(const char* kind, QKeyEvent* e) {
    events.append(QStringLiteral("%1:%2:%3:%4")
                      .arg(QLatin1String(kind))
                      .arg(e->key(), 0, 16)
                      .arg(int(e->modifiers()), 0, 16)
                      .arg(e->text()));
  }
};

TEST(KeysTest, CharactersMapToTheirLayoutKeys) {
  const struct {
    char16_t c;
    std::optional<int> vk;
  } cases[] = {{u'a', 'A'}, {u'A', 'A'}, {u'1', '1'}, {u'!', '1'},  {u'=', 187}, {u'+', 187},
               {u'\'', 192}, {u'@', 192}, {u'#', 222}, {u'~', 222}, {u'\b', 8},  {u'\r', 13},
               {u' ', 32},  {u'-', 189}, {u'.', 190}, {u',', 188}, {u'\u00e9', std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyOfChar(QChar(c.c)), c.vk) << char(c.c);
  EXPECT_EQ(FindVirtualKey(1), nullptr);  // a mouse button is no key
  EXPECT_EQ(FindVirtualKey(115)->qtKey, Qt::Key_F4);
}

TEST(KeysTest, RecorderKeepsEventsAndIsRestored) {
  KeySink* before = &CurrentKeySink();
  RecordingSink recorder;
  {
    ScopedKeySink use(recorder);
    CurrentKeySink().Press(VK_SHIFT);
    CurrentKeySink().Release(VK_SHIFT);
    CurrentKeySink().Pause(100);
  }
  EXPECT_EQ(recorder.Events(), QStringList({"down:16", "up:16", "wait:100"}));
  EXPECT_EQ(&CurrentKeySink(), before);
}

TEST(KeysTest, PostedKeysArriveInOrderFromTheLoopAndOnlyWithAHostWindow) {
  RecordingSink recorder;
  ScopedKeySink use(recorder);
  PostKeyEvents({{VK_MENU, true}, {'Z', true}});  // no host window: dropped
  QCoreApplication::processEvents();
  EXPECT_TRUE(recorder.Events().isEmpty());
  {
    QWidget host;
    SetHostWindow(&host);
    PostKeyEvents({{VK_MENU, true}, {'Z', true}, {'Z', false}, {VK_MENU, false}});
    EXPECT_TRUE(recorder.Events().isEmpty());  // posted: the caller goes on at once
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.Events(), QStringList({"down:18", "down:90", "up:90", "up:18"}));
    PostKeyEvents({{'C', true}});
  }  // the window goes before the loop runs: nothing arrives
  QCoreApplication::processEvents();
  EXPECT_EQ(recorder.Events().size(), 4);
}

TEST(KeysTest, HostWindowSinkDeliversToTheHostWindowNotTheFocusedOne) {
  KeyLog host;
  KeyLog focused;
  focused.show();
  focused.activateWindow();
  focused.setFocus();
  SetHostWindow(&host);
  HostWindowSink sink;
  sink.Press(VK_SHIFT);
  sink.Press('C');
  sink.Release('C');
  sink.Release(VK_SHIFT);
  sink.Press(VK_MENU);
  sink.Press('X');
  sink.Release('X');
  sink.Release(VK_MENU);
  sink.Press(96);
  // Qt reports the state before a modifier key's own event, as X11 does.
  EXPECT_EQ(host.events, QStringList({"press:1000020:0:", "press:43:2000000:C", "release:43:2000000:C",
                                      "release:1000020:2000000:", "press:1000023:0:", "press:58:8000000:",
                                      "release:58:8000000:", "release:1000023:8000000:", "press:30:20000000:0"}))
      << host.events.join(" ").toStdString();
  EXPECT_TRUE(focused.events.isEmpty());
  SetHostWindow(nullptr);
}

TEST(KeysTest, WithoutAHostWindowNothingIsDelivered) {
  auto host = std::make_unique<KeyLog>();
  SetHostWindow(host.get());
  host.reset();
  EXPECT_EQ(HostWindow(), nullptr);
  HostWindowSink sink;
  sink.Press('A');  // goes nowhere, and does not crash
  sink.Release('A');
}

// The XTest back end's keys come back from X to the focused window (a
// modal takeoff window): each faked key, matched by keycode and direction,
// goes on to the host window, shortcuts of the focused window included; a
// key typed by the user in between stays where it was typed.
TEST(KeysTest, FakedKeysComeBackToTheHostWindowFromTheFocusedOne) {
  KeyLog host;
  KeyLog focused;
  SetHostWindow(&host);
  std::deque<FakedKey> underway{{38, true}, {38, false}, {50, true}};
  FakedKeyReturn filter(underway, nullptr);
  QCoreApplication::instance()->installEventFilter(&filter);
  auto send = [&](QEvent::Type type, int key, quint32 keycode) {
    QKeyEvent event(type, key, Qt::NoModifier, keycode, 0, 0, QStringLiteral("a"));
    QCoreApplication::sendEvent(&focused, &event);
    return event.isAccepted();
  };
  EXPECT_TRUE(send(QEvent::ShortcutOverride, Qt::Key_A, 38));  // overridden: no shortcut runs
  send(QEvent::KeyPress, Qt::Key_A, 38);
  send(QEvent::KeyPress, Qt::Key_A, 39);  // the user's own key
  send(QEvent::KeyRelease, Qt::Key_A, 38);
  EXPECT_EQ(host.events, QStringList({"press:41:0:a", "release:41:0:a"}));
  EXPECT_EQ(focused.events, QStringList({"press:41:0:a"}));
  ASSERT_EQ(underway.size(), 1u);
  EXPECT_EQ(underway.front().keycode, 50u);
  QCoreApplication::instance()->removeEventFilter(&filter);
  SetHostWindow(nullptr);
}

}  // namespace
}  // namespace tallyfox::keys
