#pragma once
// The OpenGL API the renderer draws with: desktop OpenGL 3.3 core through
// libepoxy, or OpenGL ES 3.0 (WebGL2) in the browser build. The renderer uses
// only what both offer; what differs between them is said here.
#include <string>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform::render::gl {

#ifdef __EMSCRIPTEN__
inline constexpr bool kEmbeddedApi = true;
// ES shaders name their version and must give floats a precision.
inline constexpr const char* kShaderPreamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr bool kEmbeddedApi = false;
inline constexpr const char* kShaderPreamble = "#version 330 core\n";
#endif

// True when the current context can run the renderer; otherwise `offered`
// names the version the context has.
inline bool ContextSupported(std::string& offered) {
#ifdef __EMSCRIPTEN__
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  offered = version ? version : "no version";
  return offered.rfind("OpenGL ES 3", 0) == 0;
#else
  const int version = epoxy_gl_version();
  offered = std::to_string(version / 10) + "." + std::to_string(version % 10);
  return version >= 33;
#endif
}

}  // namespace platform::render::gl
