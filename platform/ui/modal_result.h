#pragma once
// Modal results: the integer a modal form or a message dialog ends with.
// 0 means "still open"; every way of closing a form gives a non-zero result.

namespace tallyfox::ui {

enum ModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrHelp = 9,
  mrTryAgain = 10,
  mrContinue = 11,
  mrAll = 12,
  mrNoToAll = 13,
  mrYesToAll = 14,
};

}  // namespace tallyfox::ui
