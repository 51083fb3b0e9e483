#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace arena {

std::string typeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Log lines name the class alone; namespaces only add noise.
  if (const auto colon = name.rfind("::"); colon != std::string::npos && name.find('<') == std::string::npos) {
    name.erase(0, colon + 2);
  }
  return name;
}

}  // namespace arena
