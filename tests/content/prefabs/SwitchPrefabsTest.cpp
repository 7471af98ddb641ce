/*
 * Builds the two switching tools, one that swaps whole views and one that swaps a picture, and
 * checks what entering them shows and hides. The tests call the SwitchPrefabs builders directly
 * and then Enter() on the result, so no level step is played. The fixture prepares the character
 * first, because the builders look up the layers they replace on it. A table of unusable entries
 * relies on the same preparation to reach each refusal.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "content/levels/prefabs/switches/SwitchPrefabs.h"
#include "engine/scratch/ScratchMask.h"
#include "game/tools/switches/ActionChangeScene.h"
#include "game/tools/switches/ActionChangeSprite.h"
#include "tests/content/prefabs/PrefabTestWorld.h"

namespace Tessel::Testing {
namespace {

using Content::SwitchPrefabs;
using Content::ToolEntry;

// A face whose second view is the teeth close-up with the plaque a brush scrubs.
class SwitchPrefabsTest : public PrefabTestWorld {
 protected:
  // The layers must be on the character before a switch is built, since a `before` layer that is
  // not there is refused. The cleaning tool is built for its `dirt` layer: a mask named by a
  // switch has to be one that some tool strokes.
  SwitchPrefabsTest() {
    rig.AddLayer("face_oval");
    rig.AddLayer("eyes");
    Build("actionMultiClean", R"({"layers": ["dirt"], "points": [[500, 500]]})");
  }
  // Parses the text as it stands. Malformed JSON throws nlohmann's own exception, which is no
  // std::runtime_error, so a typo in a table row is not mistaken for a refusal.
  static ToolEntry Entry(const char* field, const char* json) {
    return ToolEntry::FromJson(field, nlohmann::json::parse(json));
  }
  ActionChangeScene& Scene(const char* json) {
    return SwitchPrefabs::BuildScene(context, Entry("actionChangeScene", json));
  }
  // Returns null for a layer that has been moved into a view, which is how the tests see that
  // nothing was left behind.
  Engine::GameObject* OnRig(const std::string& name) const { return rig.Root().FindChild(name); }
};

constexpr const char* kToTeeth =
    R"({"layers": ["teeth", "dirt"], "extra": {"before": ["face_oval", "eyes"], "masks": ["dirt"]}})";
// Mirrors the entry above: the layers of one are the `before` of the other, and by that the two
// switches come to share their views.
constexpr const char* kBack = R"({"layers": ["face_oval", "eyes"], "extra": {"before": ["teeth", "dirt"]}})";

TEST_F(SwitchPrefabsTest, ASwitchAndItsWayBackShareTheTwoViews) {
  // Has to be built before the way back, whose `before` names `teeth`: the fixture does not add
  // that layer, so it is there only once this switch has brought it.
  ActionChangeScene& there = Scene(kToTeeth);
  ActionChangeScene& back = Scene(kBack);
  // Compares the objects themselves. Two views with equal content but separate objects would not
  // do, because one switch has to undo what the other did.
  EXPECT_EQ(back.sceneBefore.Get(), there.sceneAfter.Get());
  EXPECT_EQ(back.sceneAfter.Get(), there.sceneBefore.Get());
  EXPECT_FALSE(there.sceneAfter->activeSelf()) << "the new view waits hidden";
  EXPECT_TRUE(there.sceneBefore->activeSelf());
  ASSERT_EQ(there.scratchMasks.size(), 1u);
  // The direct parent of the mask has to be the new view, so that the mask is hidden and shown
  // together with it.
  EXPECT_EQ(&there.scratchMasks[0]->gameObject().transform().parent()->gameObject(), there.sceneAfter.Get())
      << "the brush's mask belongs to the view it is scrubbed in";
  EXPECT_EQ(OnRig("dirt"), nullptr) << "nothing of either view is left outside it";
  EXPECT_EQ(OnRig("face_oval"), nullptr);

  there.Enter();
  EXPECT_TRUE(there.sceneAfter->activeSelf());
  EXPECT_FALSE(there.sceneBefore->activeSelf());
  // Checked on the views of the first switch, which works because both tools hold the same two
  // objects.
  back.Enter();
  EXPECT_TRUE(there.sceneBefore->activeSelf());
  EXPECT_FALSE(there.sceneAfter->activeSelf());
}

TEST_F(SwitchPrefabsTest, ThePictureSwitchSetsTheNewPictureAndHidesItsObject) {
  // `face_oval` is the layer already on the character and `face_round` the picture it will get;
  // `turnOff` names a further layer to hide.
  ActionChangeSprite& change = SwitchPrefabs::BuildSprite(
      context, Entry("actionChangeSprite",
                     R"({"layers": ["face_oval", "face_round"], "extra": {"turnOff": "eyes"}})"));
  ASSERT_TRUE(change.spriteChange);
  EXPECT_EQ(&change.spriteChange->gameObject(), OnRig("face_oval"));
  ASSERT_TRUE(change.imgChange);
  // The pictures have to differ before Enter(), otherwise their being equal afterwards would prove
  // nothing.
  EXPECT_NE(change.spriteChange->sprite, change.imgChange);
  change.Enter();
  EXPECT_EQ(change.spriteChange->sprite, change.imgChange);
  EXPECT_FALSE(OnRig("eyes")->activeSelf());
}

struct BadSwitch {
  const char* name;
  const char* field;
  const char* entry;
  const char* fault;
};

// Derives from the fixture above so that its layers and the stroked `dirt` are there; without them
// several rows would fail for another reason than the one they name.
class SwitchPrefabsBadEntryTest : public SwitchPrefabsTest,
                                  public ::testing::WithParamInterface<BadSwitch> {};

TEST_P(SwitchPrefabsBadEntryTest, IsAClearErrorNamingTheField) {
  const BadSwitch& c = GetParam();
  try {
    const ToolEntry entry = Entry(c.field, c.entry);
    // A field other than actionChangeScene goes to the picture builder, so a further kind of
    // switch would need its own branch.
    if (std::string(c.field) == "actionChangeScene")
      SwitchPrefabs::BuildScene(context, entry);
    else
      SwitchPrefabs::BuildSprite(context, entry);
    // Reached only when the builder threw nothing, that is, when it accepted the bad entry.
    ADD_FAILURE() << "built from " << c.entry;
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
  }
}

// The two mask rows differ in what is missing. `dirt` is stroked by a tool but is not among the
// new view's layers, while `teeth` is in the view but no tool strokes it. `hat_santa` and `veil`
// are refused because the fixture never adds them.
INSTANTIATE_TEST_SUITE_P(
    Entries, SwitchPrefabsBadEntryTest,
    ::testing::Values(
        BadSwitch{"NoNewView", "actionChangeScene", R"({"extra": {"before": ["eyes"]}})", "needs the layers"},
        BadSwitch{"NoOldView", "actionChangeScene", R"({"layers": ["teeth"]})", "extra 'before'"},
        BadSwitch{"OldViewNotThere", "actionChangeScene",
                  R"({"layers": ["teeth"], "extra": {"before": ["hat_santa"]}})",
                  "'hat_santa', which is not on the character"},
        BadSwitch{"MaskOutsideItsView", "actionChangeScene",
                  R"({"layers": ["teeth"], "extra": {"before": ["eyes"], "masks": ["dirt"]}})",
                  "'dirt', which is not in its view"},
        BadSwitch{"MaskNoToolStrokes", "actionChangeScene",
                  R"({"layers": ["teeth"], "extra": {"before": ["eyes"], "masks": ["teeth"]}})",
                  "'teeth', which no tool of the level strokes"},
        BadSwitch{"OnePicture", "actionChangeSprite", R"({"layers": ["face_oval"]})",
                  "needs 2 character layer"},
        BadSwitch{"PictureOfNothing", "actionChangeSprite", R"({"layers": ["hat_santa", "hat_witch"]})",
                  "'hat_santa', which is no layer on the character"},
        BadSwitch{"TurnOffNothing", "actionChangeSprite",
                  R"({"layers": ["face_oval", "face_round"], "extra": {"turnOff": "veil"}})",
                  "'veil', which is not on the character"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tessel::Testing
