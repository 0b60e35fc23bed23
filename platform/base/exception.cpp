/*
 * Builds the error from its message and help context, plus a UTF-8 copy that what() returns.
 */
#include "platform/base/exception.h"

#include <utility>

namespace tallyfox {

Exception::Exception(QString message, int helpContext)
    : message_(std::move(message)), helpContext_(helpContext), utf8_(message_.toStdString()) {}

}  // namespace tallyfox
