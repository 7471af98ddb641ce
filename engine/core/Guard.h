#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

class Component;

// Content and outside input can make game code throw; that must cost one callback, never the
// run. A callback that throws is logged, naming whose it was, and its caller goes on with the
// next one.
class Guard {
 public:
  // `who()` names the callback for the log ("tween on 'Panel'"); it is asked only on failure.
  template <class Call, class Who>
  static bool Run(Call&& call, Who&& who) noexcept {
    try {
      std::forward<Call>(call)();
      return true;
    } catch (...) {
      const std::exception_ptr error = std::current_exception();
      try {
        Report(who(), error);
      } catch (...) {
        // Out of memory while reporting: nothing more can be said.
      }
      return false;
    }
  }

  // `what` is the callback ("Update"); the log names the component's object and class.
  template <class Call>
  static bool Run(const Component& component, std::string_view what, Call&& call) noexcept {
    return Run(std::forward<Call>(call), [&] { return Describe(component, what); });
  }

  // "Update of 'Lobby' (Tessel::UiMainLobby)".
  static std::string Describe(const Component& component, std::string_view what);

 private:
  static void Report(const std::string& whose, std::exception_ptr error);
};

}  // namespace Engine
