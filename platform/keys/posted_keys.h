#pragma once
// Key events posted to the host window: queued behind the messages already
// waiting and delivered in order through the current key sink once the
// event loop runs them, so the caller returns at once. With no host window
// registered nothing is posted; a window destroyed before delivery gets
// nothing.

#include <vector>

namespace tallyfox::keys {

struct KeyEvent {
  int virtualKey;
  bool press;
};

void PostKeyEvents(std::vector<KeyEvent> events);

}  // namespace tallyfox::keys
