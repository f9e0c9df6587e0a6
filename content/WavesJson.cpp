/*
 * Turns a JSON file into checked values, so that one pass over a faulty file can report many
 * mistakes. ReadJson yields the top-level object or null, and the typed readers then pick members
 * out of it by key. Bool, Int and Text differ only in the test they hand to Field, while Texts
 * walks its list itself. `where` is the path of the enclosing object and becomes the front of each
 * message about a member.
 */
#include "content/WavesJson.h"

#include <fstream>
#include <sstream>

namespace content::rules_json {

using nlohmann::json;

json ReadJson(const std::string& path, Problems& problems) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.Add("", "cannot be read");
    return nullptr;
  }
  std::stringstream text;
  // An empty file leaves the text empty, which the parser rejects, so it is reported as invalid
  // JSON.
  text << in.rdbuf();
  try {
    json doc = json::parse(text.str());
    if (!doc.is_object()) {
      problems.Add("", "not a JSON object");
      return nullptr;
    }
    return doc;
  } catch (const json::exception& e) {
    problems.Add("", std::string("not valid JSON: ") + e.what());
    return nullptr;
  }
}

namespace {
// `is` has to accept only values that get<T> can convert, because the conversion at the end is
// unchecked. A member of the wrong kind is a problem even when it is optional.
template <typename T, typename Is>
T Field(const json& object, const char* key, const std::string& where, T fallback, Problems& problems, bool required,
        Is is, const char* kind) {
  const auto it = object.find(key);
  if (it == object.end()) {
    if (required) problems.Add(where + "." + key, "missing");
    return fallback;
  }
  if (!is(*it)) {
    problems.Add(where + "." + key, std::string("not ") + kind);
    return fallback;
  }
  return it->get<T>();
}
}  // namespace

bool Bool(const json& object, const char* key, const std::string& where, bool fallback, Problems& problems,
          bool required) {
  return Field<bool>(
      object, key, where, fallback, problems, required, [](const json& j) { return j.is_boolean(); }, "true or false");
}

int Int(const json& object, const char* key, const std::string& where, int fallback, Problems& problems,
        bool required) {
  return Field<int>(
      object, key, where, fallback, problems, required,
      [](const json& j) { return j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() <= INT32_MAX; },
      "a whole number from 0");
}

std::string Text(const json& object, const char* key, const std::string& where, Problems& problems, bool required) {
  return Field<std::string>(
      object, key, where, std::string(), problems, required, [](const json& j) { return j.is_string(); }, "a text");
}

std::vector<std::string> Texts(const json& object, const char* key, const std::string& where, Problems& problems) {
  std::vector<std::string> out;
  const auto it = object.find(key);
  // A missing list counts as empty and is no problem.
  if (it == object.end()) return out;
  if (!it->is_array()) {
    problems.Add(where + "." + key, "not a list");
    return out;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    if ((*it)[i].is_string()) {
      out.push_back((*it)[i].get<std::string>());
    } else {
      // A bad entry is skipped and named by its place in the file: ["a", 3, "b"] gives a and b,
      // with a problem at [1].
      problems.Add(where + "." + key + "[" + std::to_string(i) + "]", "not a text");
    }
  }
  return out;
}

}  // namespace content::rules_json
