#pragma once

#include <charconv>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace Host {

// The apps' command-line parser, on CLI11: flags, and options that take one value read by a
// function that says why it refuses. Both apps refuse the same way (a one-line message, and
// the caller exits with code 2), and --help lists every option registered, so none is missed.
class CommandLine {
 public:
  // Stores the value in its field, or returns why not ("needs on or off, not 'x'"); the message
  // is prefixed with the option's name.
  using Reader = std::function<std::string(const std::string& value)>;

  CommandLine(const std::string& program, const std::string& description, const std::string& footer);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // names: "--autoplay" or "-h,--help".
  void Flag(const std::string& names, bool& target, const std::string& help);
  // valueName shows in the help ("DIR", "on|off"). Given twice, the last value counts.
  void Option(const std::string& name, const std::string& valueName, const std::string& help, Reader read);

  bool Parse(const std::vector<std::string>& args, std::string& error);
  std::string Help() const;

  // An app's options: Options registers its flags with AddTo(CommandLine&).
  template <class Options>
  static std::optional<Options> Read(const std::string& program, const std::vector<std::string>& args,
                                     std::string& error);
  template <class Options>
  static std::string HelpOf(const std::string& program, const std::string& description,
                            const std::string& footer);

  // Readers for the kinds of value the apps take.
  static Reader Text(std::string& target);
  static Reader Choice(std::string& target, std::vector<std::string> allowed);
  template <class T>
  static Reader Integer(T& target, T least = 0, T most = std::numeric_limits<T>::max());

 private:
  static std::string IntegerKind(long double least, long double most);
  // Why args are refused; empty if they are not.
  std::string Problem(const std::vector<std::string>& args);

  struct Entry {
    CLI::Option* option;
    Reader read;
  };
  std::unique_ptr<CLI::App> app;
  std::vector<Entry> entries;
  std::vector<std::string> flagNames;  // "--autoplay": refused with a value ("--autoplay=1")
};

template <class Options>
std::optional<Options> CommandLine::Read(const std::string& program, const std::vector<std::string>& args,
                                         std::string& error) {
  Options options;
  CommandLine line(program, "", "");
  options.AddTo(line);
  if (!line.Parse(args, error)) return std::nullopt;
  return options;
}

template <class Options>
std::string CommandLine::HelpOf(const std::string& program, const std::string& description,
                                const std::string& footer) {
  Options options;
  CommandLine line(program, description, footer);
  options.AddTo(line);
  return line.Help();
}

template <class T>
CommandLine::Reader CommandLine::Integer(T& target, T least, T most) {
  return [&target, least, most](const std::string& value) -> std::string {
    T n{};
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec == std::errc() && end == value.data() + value.size() && n >= least && n <= most) {
      target = n;
      return {};
    }
    return "needs " + IntegerKind(static_cast<long double>(least), static_cast<long double>(most)) +
           ", not '" + value + "'";
  };
}

}  // namespace Host
