#include "engine/core/Guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

std::string ClassName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? readable.get() : mangled;
}

}  // namespace

std::string Guard::Describe(const Component& component, std::string_view what) {
  return std::string(what) + " of '" + component.gameObject().name + "' (" + ClassName(component) + ")";
}

void Guard::Report(const std::string& whose, std::exception_ptr error) {
  std::string why = "an unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    why = e.what();
  } catch (...) {
  }
  Log::Always(LogLevel::Error, whose + " threw: " + why + "; the game goes on without it");
}

}  // namespace Engine
