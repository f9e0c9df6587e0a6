#pragma once
// The one registry of data assets for a run. Content builders create and find
// assets here by name; game components receive plain pointers from them.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/DataAsset.h"

namespace platform::scene {

class AssetRegistry {
 public:
  explicit AssetRegistry(Engine* engine = nullptr) : engine_(engine) {}
  AssetRegistry(const AssetRegistry&) = delete;
  AssetRegistry& operator=(const AssetRegistry&) = delete;
  ~AssetRegistry();

  // Creates an asset of type T named `name`, enables it and keeps it for the run.
  template <typename T, typename... A>
  T& Create(std::string name, A&&... args) {
    auto asset = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *asset;
    ref.SetName(std::move(name));
    ref.SetEngine(engine_);
    assets_.push_back(std::move(asset));
    ref.OnEnable();
    return ref;
  }

  // The first asset of type T with this name, or nullptr.
  template <typename T>
  T* Find(std::string_view name) const {
    for (const auto& a : assets_)
      if (a->Name() == name)
        if (auto* t = dynamic_cast<T*>(a.get())) return t;
    return nullptr;
  }

  // The asset a link is wired to by name. A name that finds none is a content
  // fault, not a quiet gap: it is logged and kept in MissingNames(), and the
  // link stays unset.
  template <typename T>
  T* Require(std::string_view name) {
    T* t = Find<T>(name);
    if (!t) ReportMissing(typeid(T), name);
    return t;
  }
  // One line for each name Require found nothing under.
  const std::vector<std::string>& MissingNames() const { return missing_; }

  // The asset named `name`, or the one `make` creates when there is none yet.
  template <typename T, typename Make>
  T& FindOrCreate(std::string_view name, Make&& make) {
    if (T* t = Find<T>(name)) return *t;
    return make();
  }

  // Every asset of type T, in order of creation.
  template <typename T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    for (const auto& a : assets_)
      if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
    return out;
  }

  size_t Count() const { return assets_.size(); }

  // Disables every asset (in reverse order of creation) and drops them all.
  void Clear();

 private:
  void ReportMissing(const std::type_info& type, std::string_view name);

  Engine* engine_;
  std::vector<std::unique_ptr<DataAsset>> assets_;
  std::vector<std::string> missing_;
};

}  // namespace platform::scene
