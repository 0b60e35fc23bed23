// The key language on any text: the keystroke sender never reads outside
// the text, releases every key it presses (modifiers last) and leaves no key
// down. Input: the keys as UTF-16.
#include "fuzz/fuzz_input.h"
#include "platform/keys/key_sink.h"
#include "takeoff/send_key/send_key.h"

#include <cstdlib>
#include <map>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Counts the keys held down; a release of a key that is not down fails.
class BalanceSink : public tallyfox::keys::KeySink {
 public:
  void Press(int virtualKey) override {
    Check(virtualKey > 0 && virtualKey < 256);
    ++down_[virtualKey];
  }
  void Release(int virtualKey) override {
    Check(down_[virtualKey] > 0);
    --down_[virtualKey];
  }
  void Pause(int) override {}
  bool NoneDown() const {
    for (const auto& [key, count] : down_)
      if (count != 0) return false;
    return true;
  }

 private:
  std::map<int, int> down_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  BalanceSink sink;
  tallyfox::keys::ScopedKeySink use(sink);
  tallyfox::TSendKey sender;
  sender.SetKeys(tallyfox::fuzz::Utf16Text(data, size));
  sender.execute();
  Check(sink.NoneDown());
  return 0;
}
