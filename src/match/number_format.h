#pragma once
// Numbers as players read them: the general form of a float (at most seven
// significant digits, no point for whole values) with the decimal separator
// of the current C locale.

#include <string>

namespace arena {

std::string formatGeneral(float value);

}  // namespace arena
