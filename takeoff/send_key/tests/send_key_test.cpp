/*
 * Checks TSendKey against a recording key sink. The tests cover the key language as down, up and
 * wait events, the shifted-symbol rewrite, named-key lookup, the delay after each token, the
 * queueing of a call made during a delay, and window activation by title.
 */
#include "takeoff/send_key/send_key.h"

#include "platform/keys/recording_sink.h"
#include "platform/ui/testing/scripted_message_dialogs.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// recorder_ is declared before use_, so it exists before the scoped routing to it begins and
// outlives that routing.
class SendKeyTest : public ::testing::Test {
 protected:
  // The events that sending `keys` with no delay records, waits left out.
  QString Sent(const QString& keys) {
    recorder_.Clear();
    sender_.SetKeys(keys);
    sender_.execute();
    QStringList events = recorder_.Events();
    // With no delay, every token still records a wait of 0, which these comparisons leave out.
    events.removeAll("wait:0");
    return events.join(' ');
  }

  keys::RecordingSink recorder_;
  keys::ScopedKeySink use_{recorder_};
  TSendKey sender_;
};

// Each event is down or up with a virtual key; Shift is 16, Ctrl 17 and Alt 18, as the named-key
// table lists.
TEST_F(SendKeyTest, KeyLanguage) {
  const struct {
    const char* keys;
    const char* events;
  } cases[] = {
      // Alt+Shift+X, Shift+Y, 1, Shift+C: uppercase letters carry Shift.
      {"{&X}Y1C",
       "down:16 down:18 down:88 up:88 up:16 up:18 down:16 down:89 up:89 up:16 down:49 up:49 down:16 down:67 up:67 up:16"},
      {"a", "down:65 up:65"},
      {"A", "down:16 down:65 up:65 up:16"},
      {"\b", "down:8 up:8"},
      {"m", "down:77 up:77"},
      // Modifiers press Shift, Alt, Ctrl and release in the same order.
      {"{^X}", "down:16 down:17 down:88 up:88 up:16 up:17"},
      {"{&[tab]}", "down:18 down:9 up:9 up:18"},
      {"{^[f4]}", "down:17 down:115 up:115 up:17"},
      {"[ F4 ]", "down:115 up:115"},
      {"[tAb]", "down:9 up:9"},
      {"[NoSuchKey]", ""},
      {"{^[NoSuchKey]}", "down:17 up:17"},
      {"!", "down:16 down:49 up:49 up:16"},
      {"{!a}", "down:16 down:65 up:65 up:16"},
      {"+", "down:16 down:187 up:187 up:16"},
      {"{&[tab]}x{!1}", "down:18 down:9 up:9 up:18 down:88 up:88 down:16 down:49 up:49 up:16"},
      // A group or name left open ends at the end of the text.
      {"{&x", "down:18 down:88 up:88 up:18"},
      {"[tab", "down:9 up:9"},
      {"x{", "down:88 up:88"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Sent(c.keys).toStdString(), c.events) << c.keys;
}

// !, & and ^ right after { stay modifiers. Anywhere else they are rewritten like any other shifted
// symbol, as the ! in {x!} is.
TEST_F(SendKeyTest, ShiftedSymbolsBecomeGroupsExceptModifiersAfterABrace) {
  EXPECT_EQ(TSendKey::RewriteShiftedSymbols("!a(\u00a3)"), "{!1}a{!9}{!3}{!0}");
  EXPECT_EQ(TSendKey::RewriteShiftedSymbols("{!x}{&y}{^z}"), "{!x}{&y}{^z}");
  EXPECT_EQ(TSendKey::RewriteShiftedSymbols("{x!}"), "{x{!1}}");
  EXPECT_EQ(TSendKey::RewriteShiftedSymbols("|~@:<>?\u00ac_+\"$%*"),
            "{!\\}{!#}{!'}{!;}{!,}{!.}{!/}{!`}{!-}{!=}{!2}{!4}{!5}{!8}");
}

// F25 is not in the table, and Num Lock fails because only the blanks around a name are ignored.
TEST_F(SendKeyTest, NamedKeysIgnoreCaseAndSurroundingBlanks) {
  const struct {
    const char* name;
    int key;
  } cases[] = {{"LButton", 1}, {" return ", 13}, {"SNAPSHOT", 44}, {"numpad0", 96}, {"Decimal", 110},
               {"f1", 112},    {"F24", 135},     {"Scroll", 145},   {"F25", 0},     {"Num Lock", 0}};
  for (const auto& c : cases) EXPECT_EQ(TSendKey::NamedKey(c.name), c.key) << c.name;
}

// The wait follows every token, the last one included.
TEST_F(SendKeyTest, WaitsTheDelayAfterEveryToken) {
  sender_.SetDelay(100);
  sender_.SetKeys("{&[tab]}x");
  sender_.execute();
  EXPECT_EQ(recorder_.Events(), QStringList({"down:18", "down:9", "up:9", "up:18", "wait:100", "down:88", "up:88",
                                             "wait:100"}));
}

TEST_F(SendKeyTest, ACallDuringADelayQueuesBehindTheRunningDelivery) {
  sender_.SetDelay(100);
  sender_.SetKeys("ab");
  bool nestedReturned = false;
  // The timer fires while the first delivery pauses, so the nested call queues c and returns at
  // once; c then follows b in the events.
  QTimer::singleShot(0, [&] {
    sender_.SetKeys("c");
    sender_.execute();
    nestedReturned = true;
  });
  sender_.execute();
  EXPECT_TRUE(nestedReturned);
  EXPECT_EQ(recorder_.Events(), QStringList({"down:65", "up:65", "wait:100", "down:66", "up:66", "wait:100",
                                             "down:67", "up:67", "wait:100"}));
  // The guard is released: the next call delivers at once.
  EXPECT_EQ(Sent("d").toStdString(), "down:68 up:68 wait:100");
}

TEST_F(SendKeyTest, TitleTextActivatesAMatchingWindowOrWarns) {
  QWidget sheet;
  sheet.setWindowTitle("Book1 - Sheet");
  sheet.show();
  // Matching ignores case: book1 finds the window titled Book1 - Sheet.
  sender_.SetTitleText("book1");
  EXPECT_EQ(Sent("a").toStdString(), "down:65 up:65");

  ui::testing::ScriptedMessageDialogs dialogs;
  dialogs.Expect("No window containing Ledger in the title was found.").Type(ui::MsgDlgType::Warning).Buttons(ui::mbOK);
  // A missing window only warns, and the keys go out regardless.
  sender_.SetTitleText("Ledger");
  EXPECT_EQ(Sent("a").toStdString(), "down:65 up:65");  // the keys still go out
}

}  // namespace
}  // namespace tallyfox
