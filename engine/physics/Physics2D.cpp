#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortedRenderer.h"

namespace Engine {

namespace {
// Larger keys are nearer the top.
struct TopKey {
  float nearness;  // minus world z
  bool drawn;      // objects with a renderer sit above those without
  SortedRenderer::SortKey drawOrder;
  uint64_t serial;
  auto Tie() const { return std::tie(nearness, drawn, drawOrder, serial); }
  bool operator<(const TopKey& o) const { return Tie() < o.Tie(); }
};

TopKey TopKeyOf(const Collider2D& c) {
  const SortedRenderer* r = c.gameObject().GetComponent<SortedRenderer>();
  const bool drawn = r && r->IsActiveAndEnabled();
  return {-c.transform().position().z, drawn, drawn ? r->SortingKey() : SortedRenderer::SortKey{},
          c.creationSerial()};
}
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) {
  std::vector<std::pair<TopKey, Collider2D*>> hits;
  for (Collider2D* c : EnabledList<Collider2D>::Current().Items())
    if (c->OverlapPoint(world)) hits.emplace_back(TopKeyOf(*c), c);
  std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return y.first < x.first; });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (const auto& hit : hits) out.push_back(hit.second);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 world) {
  const auto all = OverlapPointAll(world);
  return all.empty() ? nullptr : all.front();
}

}  // namespace Engine
