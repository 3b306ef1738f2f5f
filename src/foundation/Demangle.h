#pragma once
// Readable C++ names for the log, crash reports and stack frames.

#include <string>

// The readable form of a compiler-encoded name, or the name itself when it cannot be decoded.
std::string Demangle(const char* name);
