// A component's report entry generated from its one field list: readers, converters, arrays for vectors and
// colours, fields left out when empty, nested records.
#include "engine/core/published_fields.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runtime.h"

namespace engine {
namespace {

enum class Mode { Idle, Busy };
// Converter for a field published as text; the other Mode field goes through AsNumber and comes
// out as 1 for Busy.
const char* ModeName(Mode mode) { return mode == Mode::Idle ? "Idle" : "Busy"; }

// A record inside a vector: each slot becomes an object of its own, and its Vec2 an array of two
// numbers.
struct Slot {
  int count = 0;
  Vec2 at;
};
CARROM_PUBLISH_RECORD(Slot, CARROM_FIELD(count), CARROM_FIELD(at))

class Sample : public Component {
 public:
  CARROM_COMPONENT("Sample")
  Mode mode = Mode::Busy;
  Mode level = Mode::Busy;
  Vec3 where{1, 2, 3};
  Color tint{1, 0, 0.5f, 0.25f};
  bool showFill = false;
  std::vector<Slot> slots{{2, {0.5f, -1}}};
  // A null target is still published, as an empty name, unlike an empty optional, whose key is
  // left out.
  Object* target = nullptr;
  int Doubled() const { return hidden_ * 2; }
  void Publish(nlohmann::json& fields) const override;

 private:
  // Private, yet the field list can name it, because the list supplies the body of the member
  // function Publish.
  int hidden_ = 21;
};

CARROM_PUBLISH(Sample, CARROM_FIELD_AS(mode, ModeName), CARROM_FIELD_AS(level, AsNumber), CARROM_FIELD(where),
               CARROM_FIELD(tint), CARROM_FIELD(slots), CARROM_FIELD_AS(target, NameOf),
               Field("hidden", &Sample::hidden_), Field("doubled", &Sample::Doubled),
               Field("fill", [](const Sample& s) { return s.showFill ? std::optional(0.25f) : std::nullopt; }))

TEST(PublishedFields, TheListWritesEachFieldInItsReportForm) {
  Runtime rt;
  auto* sample = rt.CreateObject("sample")->AddComponent<Sample>();
  nlohmann::json fields = nlohmann::json::object();
  sample->Publish(fields);
  // The whole object is compared, so an unexpected "fill" key would fail too. Fractions such as
  // 0.5 and 0.25 are exact in float and double, so equality holds.
  EXPECT_EQ(fields, nlohmann::json::parse(R"({"mode": "Busy", "level": 1, "where": [1.0, 2.0, 3.0],
      "tint": [1.0, 0.0, 0.5, 0.25], "slots": [{"count": 2, "at": [0.5, -1.0]}], "target": "",
      "hidden": 21, "doubled": 42})"));

  sample->showFill = true;
  sample->target = sample->object();
  // Publishing into the same object overwrites the earlier values and adds "fill".
  sample->Publish(fields);
  EXPECT_EQ(fields["fill"], 0.25f);
  EXPECT_EQ(fields["target"], "sample");
}

}  // namespace
}  // namespace engine
