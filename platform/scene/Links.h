#pragma once
// The links a component declares: the plain pointers the content wires into
// it. A required link is one the component cannot do its job without, so its
// code uses it unguarded; the scene check reports every required link left
// unset once a scene or a template instance has been built. An optional link
// is one the component legitimately runs without; its code keeps the test.
// OnCreate and OnEnable (and their counterparts) may still test a required
// link: a component added outside a build starts before it is wired.
#include <string_view>

namespace platform::scene {

class Links {
 public:
  void Required(std::string_view field, const void* target) { Visit(field, target != nullptr, true); }
  void Optional(std::string_view field, const void* target) { Visit(field, target != nullptr, false); }

 protected:
  ~Links() = default;
  virtual void Visit(std::string_view field, bool linked, bool required) = 0;
};

}  // namespace platform::scene
