/*
 * Demangles the name where the GNU ABI offers it, then drops the qualifiers: "a::Box<b::Item>"
 * becomes "Box<b::Item>".
 */
#include "platform/core/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace platform::core {

std::string TypeName(const std::type_info& type) {
  std::string name = type.name();
#if defined(__GNUG__)
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence free as the deleter.
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                         std::free);
  if (status == 0 && demangled) name = demangled.get();
#endif
  // The namespaces go; those of template arguments stay.
  const size_t arguments = name.find('<');
  // Without a '<', `arguments` is npos and the whole name is searched.
  const size_t last = name.rfind("::", arguments);
  return last == std::string::npos ? name : name.substr(last + 2);
}

}  // namespace platform::core
