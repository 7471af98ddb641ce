#include "app/host/Scenario.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace Host {

namespace {

using Verb = ScenarioCommand::Verb;

struct VerbInfo {
  Verb verb;
  int numbers;                       // how many numbers follow
  int words;                         // 0 = none, 1 = exactly one word, -1 = optional word
  std::vector<std::string> allowed;  // allowed words (empty = any)
};

const std::map<std::string, VerbInfo>& Verbs() {
  static const std::map<std::string, VerbInfo> verbs{
      {"wait", {Verb::Wait, 1, 0, {}}},
      {"tap", {Verb::Tap, 0, 1, {}}},
      {"press", {Verb::Press, 2, 0, {}}},
      {"move", {Verb::Move, 2, 0, {}}},
      {"release", {Verb::Release, 0, 0, {}}},
      {"drag", {Verb::Drag, 5, 0, {}}},
      {"play-step", {Verb::PlayStep, 0, -1, {"take", "skip"}}},
      {"play-level", {Verb::PlayLevel, 0, -1, {"take", "skip"}}},
      {"clock", {Verb::Clock, 1, 0, {}}},
      {"network", {Verb::Network, 0, 1, {"on", "off"}}},
      {"ads", {Verb::Ads, 0, 1, {"fill", "nofill", "slow"}}},
      {"screenshot", {Verb::Screenshot, 0, 1, {}}},
      {"state", {Verb::State, 0, 0, {}}},
      {"back", {Verb::Back, 0, 0, {}}},
      {"relaunch", {Verb::Relaunch, 0, 0, {}}},
      {"quit", {Verb::Quit, 0, 0, {}}},
  };
  return verbs;
}

bool ParseNumber(const std::string& s, double& out) {
  const char* begin = s.data();
  if (!s.empty() && s[0] == '+') ++begin;  // "clock +S"
  auto [p, ec] = std::from_chars(begin, s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (auto& w : words) out += (out.empty() ? "" : "|") + w;
  return out;
}

}  // namespace

std::optional<std::vector<ScenarioCommand>> ParseScenario(const std::string& source, std::string& error) {
  std::vector<ScenarioCommand> out;
  std::istringstream in(source);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why + " ('" + raw + "')";
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string body = raw.substr(0, raw.find('#'));
    std::istringstream words(body);
    std::vector<std::string> tokens;
    for (std::string w; words >> w;) tokens.push_back(w);
    if (tokens.empty()) continue;

    auto it = Verbs().find(tokens[0]);
    if (it == Verbs().end()) return fail("unknown command '" + tokens[0] + "'");
    const VerbInfo& info = it->second;
    ScenarioCommand cmd{info.verb, lineNo, {}, {}};
    const size_t given = tokens.size() - 1;
    if (info.numbers > 0) {
      if (given != static_cast<size_t>(info.numbers))
        return fail(tokens[0] + " needs " + std::to_string(info.numbers) + " number(s)");
      for (size_t i = 1; i < tokens.size(); ++i) {
        double v;
        if (!ParseNumber(tokens[i], v)) return fail("'" + tokens[i] + "' is not a number");
        cmd.numbers.push_back(v);
      }
      if (info.verb == Verb::Clock && tokens[1][0] != '+' && tokens[1][0] != '-')
        return fail("clock needs +S or -S");
      if ((info.verb == Verb::Wait || info.verb == Verb::Drag) && cmd.numbers.back() < 0)
        return fail("a duration cannot be negative");
    } else if (info.words == 0) {
      if (given != 0) return fail(tokens[0] + " takes no arguments");
    } else {
      if (given > 1 || (info.words == 1 && given == 0))
        return fail(tokens[0] + (info.allowed.empty() ? " needs one name" : " needs " + Join(info.allowed)));
      if (given == 1) {
        cmd.text = tokens[1];
        if (!info.allowed.empty()) {
          bool ok = false;
          for (auto& a : info.allowed) ok = ok || a == cmd.text;
          if (!ok) return fail(tokens[0] + " needs " + Join(info.allowed));
        }
      }
    }
    out.push_back(std::move(cmd));
  }
  return out;
}

}  // namespace Host
