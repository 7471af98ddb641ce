// The remote-configuration document as the service sends it: refused with a reason, or read as
// keys and texts that come back the same when sent again.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "sdk/remoteconfig/RemoteDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto values = Sdk::RemoteDocument::Parse(body, problem);
  if (!values) {
    Fuzz::Check(!problem.empty(), "a refused document says why");
    return 0;
  }
  for (const auto& [key, value] : *values) Fuzz::Check(!key.empty(), "no key is empty");
  const std::string resent = nlohmann::json(*values).dump();
  std::string again;
  const auto reread = Sdk::RemoteDocument::Parse(resent, again);
  Fuzz::Check(reread && *reread == *values, "the values, sent as texts, read back the same");
  return 0;
}
