/*
 * Holds the one shared set of links, empty at first use.
 */
#include "pages/PageLinks.h"

PageLinks& PageLinks::Instance() {
  static PageLinks links;
  return links;
}
