#include "app/host/Scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "app/host/SimOptions.h"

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
      {"focus", {Verb::Focus, 0, 1, {"on", "off"}}},
      {"reload", {Verb::Reload, 0, 0, {}}},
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

// A pref's key: a word, or a JSON text for a key with blanks in it ("LevelBonus 3").
bool ReadKey(std::istream& in, std::string& key) {
  in >> std::ws;
  if (in.peek() != '"') return static_cast<bool>(in >> key);
  std::string quoted(1, static_cast<char>(in.get()));
  for (char c; in.get(c);) {
    quoted += c;
    if (c == '\\' && in.get(c))
      quoted += c;
    else if (c == '"')
      break;
  }
  const nlohmann::json text = nlohmann::json::parse(quoted, nullptr, false);
  if (!text.is_string() || text.get<std::string>().empty()) return false;
  key = text.get<std::string>();
  return true;
}

// "settings JSON" and "pref KEY JSON" carry JSON, in which '#' is text, so they are read from
// the whole line.
bool ParseJsonLine(const std::string& raw, ScenarioCommand& cmd, std::string& why) {
  std::istringstream in(raw);
  std::string verb, key;
  in >> verb;
  const bool pref = verb == "pref";
  if (pref && !ReadKey(in, key)) return why = "pref needs a key and a value", false;
  std::string rest;
  std::getline(in, rest);
  cmd.value = nlohmann::json::parse(rest, nullptr, false);
  if (pref) {
    cmd.verb = Verb::Pref;
    cmd.text = key;
    const bool wholeFits = !cmd.value.is_number_integer() || (cmd.value >= std::numeric_limits<int>::min() &&
                                                              cmd.value <= std::numeric_limits<int>::max());
    if ((!cmd.value.is_number() && !cmd.value.is_string()) || !wholeFits)
      return why = "pref needs a number (a whole one fitting 32 bits) or a \"text\" after its key", false;
  } else {
    cmd.verb = Verb::Settings;
    if (!cmd.value.is_object()) return why = "settings needs one JSON object", false;
  }
  return true;
}

bool ParseWords(const std::vector<std::string>& tokens, ScenarioCommand& cmd, std::string& why);

// "at T" alone, or "at T COMMAND" for the inputs a recording holds.
bool ParseAt(const std::vector<std::string>& tokens, ScenarioCommand& cmd, std::string& why) {
  double t;
  if (tokens.size() < 2 || !ParseNumber(tokens[1], t) || t < 0)
    return why = "at needs a game time in seconds, not negative", false;
  if (tokens.size() == 2) {
    cmd.verb = Verb::At;
    cmd.numbers = {t};
    return true;
  }
  if (!ParseWords({tokens.begin() + 2, tokens.end()}, cmd, why)) return false;
  static const std::vector<Verb> timed{Verb::Press, Verb::Move, Verb::Release, Verb::Network,
                                       Verb::Focus, Verb::Back, Verb::Reload};
  if (cmd.at >= 0 || std::find(timed.begin(), timed.end(), cmd.verb) == timed.end())
    return why = "at T takes press, move, release, network, focus, back or reload", false;
  cmd.at = t;
  return true;
}

bool ParseWords(const std::vector<std::string>& tokens, ScenarioCommand& cmd, std::string& why) {
  if (tokens[0] == "at") return ParseAt(tokens, cmd, why);
  if (tokens[0] == "seed") {
    const std::string& n = tokens.size() == 2 ? tokens[1] : std::string();
    auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), cmd.seed);
    if (n.empty() || ec != std::errc() || p != n.data() + n.size())
      return why = "seed needs a non-negative integer", false;
    cmd.verb = Verb::Seed;
    return true;
  }
  if (tokens[0] == "clock" && tokens.size() == 2) {
    if (auto clock = ParseClock(tokens[1])) {
      cmd.verb = Verb::StartClock;
      cmd.clock = *clock;
      return true;
    }
  }
  auto it = Verbs().find(tokens[0]);
  if (it == Verbs().end()) return why = "unknown command '" + tokens[0] + "'", false;
  const VerbInfo& info = it->second;
  cmd.verb = info.verb;
  const size_t given = tokens.size() - 1;
  if (info.numbers > 0) {
    if (given != static_cast<size_t>(info.numbers))
      return why = tokens[0] + " needs " + std::to_string(info.numbers) + " number(s)", false;
    for (size_t i = 1; i < tokens.size(); ++i) {
      double v;
      if (!ParseNumber(tokens[i], v)) return why = "'" + tokens[i] + "' is not a number", false;
      cmd.numbers.push_back(v);
    }
    if (info.verb == Verb::Clock && tokens[1][0] != '+' && tokens[1][0] != '-')
      return why = "clock needs +S, -S or YYYY-MM-DDTHH:MM:SS", false;
    if ((info.verb == Verb::Wait || info.verb == Verb::Drag) && cmd.numbers.back() < 0)
      return why = "a duration cannot be negative", false;
  } else if (info.words == 0) {
    if (given != 0) return why = tokens[0] + " takes no arguments", false;
  } else {
    if (given > 1 || (info.words == 1 && given == 0))
      return why = tokens[0] + (info.allowed.empty() ? " needs one name" : " needs " + Join(info.allowed)),
             false;
    if (given == 1) {
      cmd.text = tokens[1];
      if (!info.allowed.empty() &&
          std::find(info.allowed.begin(), info.allowed.end(), cmd.text) == info.allowed.end())
        return why = tokens[0] + " needs " + Join(info.allowed), false;
    }
  }
  return true;
}

}  // namespace

bool IsSetup(const ScenarioCommand& command) {
  return command.verb == Verb::Seed || command.verb == Verb::StartClock || command.verb == Verb::Settings ||
         command.verb == Verb::Pref;
}

std::optional<std::vector<ScenarioCommand>> ParseScenario(const std::string& source, std::string& error) {
  std::vector<ScenarioCommand> out;
  std::istringstream in(source);
  std::string raw;
  int lineNo = 0;
  bool inSetup = true;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string first;
    std::istringstream(raw) >> first;
    ScenarioCommand cmd{};
    std::string why;
    bool ok;
    if (first == "settings" || first == "pref") {
      ok = ParseJsonLine(raw, cmd, why);
    } else {
      std::istringstream words(raw.substr(0, raw.find('#')));
      std::vector<std::string> tokens;
      for (std::string w; words >> w;) tokens.push_back(w);
      if (tokens.empty()) continue;
      ok = ParseWords(tokens, cmd, why);
    }
    if (ok && IsSetup(cmd) && !inSetup) {
      ok = false;
      why = first + " sets up the boot: it belongs before the script's first other command";
    }
    if (!ok) {
      error = "line " + std::to_string(lineNo) + ": " + why + " ('" + raw + "')";
      return std::nullopt;
    }
    inSetup = inSetup && IsSetup(cmd);
    cmd.line = lineNo;
    out.push_back(std::move(cmd));
  }
  return out;
}

}  // namespace Host
