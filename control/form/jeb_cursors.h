#pragma once
// The control's eight cursors in the screen's cursor table, numbers 1781 to
// 1788: the three cross-hairs, selection, zoom in, zoom out, hand and zoom
// selection, each built from its mask and colour bitmap with the hot spot at
// (15, 15). They stay registered while any control form holds them: the
// first hold registers them, the last one's end removes them.

namespace tallyfox {

class TJebCursorsHold {
 public:
  static constexpr int kFirstCursor = 1781;
  static constexpr int kCursorCount = 8;

  TJebCursorsHold();
  ~TJebCursorsHold();
  TJebCursorsHold(const TJebCursorsHold&) = delete;
  TJebCursorsHold& operator=(const TJebCursorsHold&) = delete;
};

}  // namespace tallyfox
