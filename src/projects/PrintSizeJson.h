#pragma once
// The stored text of a sub-project's print or cover size. Stored files depend on the
// members' order, which a JSON object of the platform does not keep (it sorts its keys),
// so the text is written member by member in the form's own order.

#include <string>

#include "database/PrintSize.h"

class PrintSizeJson {
 public:
  // The one-line JSON text of the size's form, members in their order.
  static std::string ToText(const PrintSize& size);
  // A new size filled from the text; null (logged) when the text is no JSON object of the
  // form.
  static PrintSizePtr FromText(const std::string& text);
};
