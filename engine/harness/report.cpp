/*
 * Builds the report as one JSON tree and writes it as text. BuildReport collects the runtime's
 * state, each live object through ObjectEntry, and then lets the services add their own parts.
 * RoundNumbers goes over the finished tree last, so the numbers that components and services put
 * in are rounded too.
 */
#include "engine/harness/report.h"

#include <cmath>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/preference_store.h"

namespace engine {

void RoundNumbers(nlohmann::json& doc) {
  if (doc.is_number_float()) {
    // 0.1f read as a double is about 0.1000000015; times 1e6 and rounded it is 100000, which gives
    // back 0.1.
    double v = std::round(doc.get<double>() * 1e6) / 1e6;
    doc = v == 0 ? 0.0 : v;  // no "-0.0"
  } else if (doc.is_structured()) {
    for (auto& child : doc) RoundNumbers(child);
  }
}

namespace {

nlohmann::json ObjectEntry(const Object& o) {
  nlohmann::json e;
  e["id"] = o.Id();
  e["name"] = o.name;
  e["tag"] = o.tag;
  e["active"] = o.activeSelf();
  e["parent"] = o.Parent() ? nlohmann::json(o.Parent()->Id()) : nlohmann::json(nullptr);
  Vec3 p = o.Position(), s = o.transform.localScale;
  e["position"] = {p.x, p.y, p.z};
  e["rotation"] = o.Rotation();
  e["scale"] = {s.x, s.y, s.z};
  nlohmann::json components = nlohmann::json::object();
  for (auto& c : o.Components()) {
    if (c->IsDestroyed()) continue;
    // Describe gets the object's own entry and can add to it beside the name and position; Publish
    // gets just this component's part.
    c->Describe(e);
    nlohmann::json fields = nlohmann::json::object();
    c->Publish(fields);
    // Set after Publish, so it replaces a published field of the same name.
    fields["enabled"] = c->enabled();
    components[c->TypeName()] = std::move(fields);
  }
  e["components"] = std::move(components);
  return e;
}

}  // namespace

nlohmann::json BuildReport(Runtime& rt) {
  Runtime::Scope scope(rt);  // the published fields may resolve references, which read the current runtime
  nlohmann::json doc;
  doc["time"] = rt.Time();
  doc["frame"] = rt.Frame();
  doc["scene"] = rt.SceneName();
  nlohmann::json objects = nlohmann::json::array();
  for (Object* o : rt.Objects())
    if (!o->IsDestroyed()) objects.push_back(ObjectEntry(*o));
  doc["objects"] = std::move(objects);
  // An empty list put in before ReportServices runs, so the key does not depend on a service
  // filling it.
  doc["sounds"] = nlohmann::json::array();
  nlohmann::json invokes = nlohmann::json::array();
  for (auto& inv : rt.PendingInvokes())
    invokes.push_back({{"object", inv.target->object()->Id()},
                       {"objectName", inv.target->object()->name},
                       {"component", inv.target->TypeName()},
                       {"method", inv.method},
                       {"due", inv.due}});
  doc["invokes"] = std::move(invokes);
  nlohmann::json prefs = nlohmann::json::object();
  // Each entry holds a variant; visit stores the value under its key with its own JSON type.
  for (auto& entry : PreferenceStore::Current().Entries())
    std::visit([&](auto& v) { prefs[entry.first] = v; }, entry.second);
  doc["prefs"] = std::move(prefs);
  doc["log"] = nlohmann::json(std::vector<std::string>(Log::Lines().begin(), Log::Lines().end()));
  rt.ReportServices(doc);
  RoundNumbers(doc);
  return doc;
}

bool WriteReport(Runtime& rt, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::Error("report: cannot write '%s'", path.c_str());
    return false;
  }
  out << BuildReport(rt).dump(1) << '\n';
  return static_cast<bool>(out);
}

}  // namespace engine
