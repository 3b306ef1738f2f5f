/*
 * Decodes through the C++ ABI, copying the malloc'ed result into a string before freeing it.
 */
#include "foundation/Demangle.h"

#include <cxxabi.h>

#include <cstdlib>

std::string Demangle(const char* name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && plain ? plain : name;
  std::free(plain);
  return result;
}
