/*
 * Holds the one shared set of makers, built at first use.
 */
#include "pages/PageItemControls.h"

PageItemControls& PageItemControls::Instance() {
  static PageItemControls makers;
  return makers;
}
