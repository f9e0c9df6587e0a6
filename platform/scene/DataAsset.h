#pragma once
// Base of shared authored data that lives outside scenes for the whole run
// (variables, events, modes, texts, sound events, templates). Assets are
// owned by the AssetRegistry; everything else holds plain pointers.
#include <string>

namespace platform::scene {

class Engine;

class DataAsset {
 public:
  virtual ~DataAsset() = default;
  // The engine of the run whose registry holds this asset (nullptr for an
  // asset made outside a registry, as in some tests).
  Engine* GetEngine() const { return engine_; }
  void SetEngine(Engine* engine) { engine_ = engine; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Called by the registry when the asset is loaded and when it is unloaded
  // (at the latest when the run ends).
  virtual void OnEnable() {}
  virtual void OnDisable() {}

 private:
  std::string name_;
  Engine* engine_ = nullptr;
};

}  // namespace platform::scene
