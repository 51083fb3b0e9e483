#pragma once
// Readable class names for log lines ("RoomController", not a mangled name).

#include <string>
#include <typeinfo>

namespace arena {

std::string typeName(const std::type_info& type);

}  // namespace arena
