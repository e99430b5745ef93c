#pragma once
// The headless state report: one JSON document with the time, the scene, every object with its published
// component state, the services' parts (sounds, ...), pending delayed calls, the stored profile and the log.
// Floats are rounded to 1e-6 so the text is stable and readable; the same run always gives the same bytes.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Runtime;

nlohmann::json BuildReport(Runtime& rt);
// Writes the report to path; logs and returns false when the file cannot be written.
bool WriteReport(Runtime& rt, const std::string& path);
// Rounds every floating-point number in the document in place.
void RoundNumbers(nlohmann::json& doc);

}  // namespace engine
