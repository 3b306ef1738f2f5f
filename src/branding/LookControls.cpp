/*
 * Holds one shared set of control factories, created empty on first use.
 */
#include "branding/LookControls.h"

LookControls& LookControls::Instance() {
  static LookControls controls;
  return controls;
}
