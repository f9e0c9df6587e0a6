#pragma once
// Reading helpers shared by the texts, modes and waves files: every problem
// is collected as "file: field: problem" and the reader goes on with a default.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace content::rules_json {

class Problems {
 public:
  explicit Problems(std::string file) : file_(std::move(file)) {}
  void Add(const std::string& field, const std::string& problem) {
    lines_.push_back(file_ + ": " + (field.empty() ? "" : field + ": ") + problem);
  }
  std::vector<std::string>& Lines() { return lines_; }

 private:
  std::string file_;
  std::vector<std::string> lines_;
};

// The whole file as JSON; null with a problem when it cannot be read or parsed.
nlohmann::json ReadJson(const std::string& path, Problems& problems);

// Member `key` of `object` of the wanted kind, or `fallback` (with a problem
// when the member is there but of another kind, or missing and `required`).
bool Bool(const nlohmann::json& object, const char* key, const std::string& where, bool fallback, Problems& problems,
          bool required = false);
int Int(const nlohmann::json& object, const char* key, const std::string& where, int fallback, Problems& problems,
        bool required = false);
std::string Text(const nlohmann::json& object, const char* key, const std::string& where, Problems& problems,
                 bool required = false);
std::vector<std::string> Texts(const nlohmann::json& object, const char* key, const std::string& where,
                               Problems& problems);

}  // namespace content::rules_json
