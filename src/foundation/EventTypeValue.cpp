/*
 * Returns text by reference, so integer types share one static empty string.
 */
#include "foundation/EventTypeValue.h"

const std::string& EventTypeValue::Text() const {
  static const std::string kNoText;
  return IsText() ? std::get<std::string>(mValue) : kNoText;
}
