/*
 * Keeps one set of hooks for the process, made on first use.
 */
#include "canvas/CanvasPageHooks.h"

CanvasPageHooks& CanvasPageHooks::Instance() {
  static CanvasPageHooks hooks;
  return hooks;
}
