#pragma once
// The font families installed on this machine.

#include <string>
#include <vector>

namespace plat::Fonts {

std::vector<std::string> Families();

}  // namespace plat::Fonts
