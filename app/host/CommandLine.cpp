#include "app/host/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace Host {

namespace {

constexpr std::size_t kHelpWidth = 100;

std::string LongName(const CLI::Option& option) {
  const auto& names = option.get_lnames();
  return names.empty() ? option.get_name() : "--" + names.front();
}

// "usage: PROGRAM [--flag] [--option VALUE] ..." from the registered options, wrapped, and the
// value names alone in the option list.
class HelpFormat : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override {
    const std::string lead = "usage: " + name;
    std::string out = lead, line = lead;
    for (const CLI::Option* option : app->get_options()) {
      std::string word = " [" + LongName(*option);
      if (!option->get_type_name().empty()) word += " " + option->get_type_name();
      word += "]";
      if (line.size() + word.size() > kHelpWidth) {
        out += "\n" + std::string(lead.size(), ' ');
        line = std::string(lead.size(), ' ');
      }
      out += word;
      line += word;
    }
    return out + "\n";
  }
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_type_name().empty() ? "" : " " + option->get_type_name();
  }
};

// A refusal quotes what it was given; control characters in it must not break the one line.
std::string Printable(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      out += c;
      continue;
    }
    static const char hex[] = "0123456789abcdef";
    out += c == '\n' ? std::string("\\n") : std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
  }
  return out;
}

std::string JoinChoices(const std::vector<std::string>& allowed) {
  std::string out;
  for (size_t i = 0; i < allowed.size(); ++i)
    out += (i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ") + allowed[i];
  return out;
}

}  // namespace

CommandLine::CommandLine(const std::string& program, const std::string& description,
                         const std::string& footer)
    : app(std::make_unique<CLI::App>(description + "\n", program)) {
  app->set_help_flag();  // --help is an ordinary flag: the app prints the text and exits 0
  app->allow_extras();   // so an unknown word gets this parser's message, not CLI11's
  app->footer(footer);
  app->formatter(std::make_shared<HelpFormat>());
  app->get_formatter()->column_width(21);
}

CommandLine::~CommandLine() = default;

void CommandLine::Flag(const std::string& names, bool& target, const std::string& help) {
  flagNames.push_back(LongName(*app->add_flag(names, target, help)->disable_flag_override()));
}

void CommandLine::Option(const std::string& name, const std::string& valueName, const std::string& help,
                         Reader read) {
  // Zero values allowed here so a missing one is told in this parser's words; "--seed --autoplay"
  // leaves --seed without a value rather than reading "--autoplay" as one.
  CLI::Option* option = app->add_option(name, help)
                            ->type_name(valueName)
                            ->expected(0, 1)
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  entries.push_back({option, std::move(read)});
}

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  error = Printable(Problem(args));
  return error.empty();
}

std::string CommandLine::Problem(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    for (const std::string& flag : flagNames)
      if (arg.rfind(flag + "=", 0) == 0) return flag + " takes no value";
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app->parse(reversed);
  } catch (const CLI::ParseError& e) {
    return e.what();
  }
  if (const auto extra = app->remaining(); !extra.empty())
    return "unknown option '" + extra.front() + "' (see --help)";
  for (const Entry& entry : entries) {
    if (entry.option->count() == 0) continue;
    const auto& values = entry.option->results();
    const std::string name = LongName(*entry.option);
    if (values.empty() || values.back().empty()) return name + " needs a value";
    if (std::string why = entry.read(values.back()); !why.empty()) return name + " " + why;
  }
  return {};
}

std::string CommandLine::Help() const { return app->help(); }

CommandLine::Reader CommandLine::Text(std::string& target) {
  return [&target](const std::string& value) {
    target = value;
    return std::string();
  };
}

CommandLine::Reader CommandLine::Choice(std::string& target, std::vector<std::string> allowed) {
  return [&target, allowed = std::move(allowed)](const std::string& value) -> std::string {
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
      return "needs " + JoinChoices(allowed) + ", not '" + value + "'";
    target = value;
    return {};
  };
}

std::string CommandLine::IntegerKind(long double least, long double most) {
  const bool unbounded = most >= static_cast<long double>(std::numeric_limits<int64_t>::max());
  if (least == 0 && unbounded) return "a non-negative integer";
  if (least == 1 && unbounded) return "a positive integer";
  auto whole = [](long double n) { return std::to_string(static_cast<long long>(n)); };
  return "an integer from " + whole(least) + " to " + whole(most);
}

}  // namespace Host
