#include "bench/support/GlDriverCalls.h"

#include <epoxy/gl.h>

namespace bench::gl_driver {

namespace {
Totals g_inside;

// One GL function: libepoxy calls through the pointer at Slot, which Install points here. A function
// libepoxy has not resolved yet still points at its resolving stub, which calls through the same pointer:
// the first call therefore goes with the stub back in place and takes the address it resolved to.
template <auto Slot>
struct Hooked;
template <typename R, typename... A, R (**Slot)(A...)>
struct Hooked<Slot> {
  static inline R (*real)(A...) = nullptr;
  static inline bool resolved = false;

  static R Wrapper(A... args) {
    const Call call;
    if (resolved) return real(args...);
    *Slot = real;
    struct Retake {
      ~Retake() {
        real = *Slot;
        *Slot = &Wrapper;
        resolved = true;
      }
    } retake;
    return real(args...);
  }
  static void Install() {
    if (*Slot == &Wrapper) return;
    real = *Slot;
    resolved = false;
    *Slot = &Wrapper;
  }
  static void Remove() {
    if (*Slot == &Wrapper) *Slot = real;
  }
};

// Every GL function the renderer calls while drawing a frame.
#define HACKLANDS_GL_DRIVER_FUNCTIONS(X)                                                                             \
  X(glActiveTexture)                                                                                                 \
  X(glBindBuffer) X(glBindFramebuffer) X(glBindTexture) X(glBindVertexArray) X(glBlendFunc) X(glBlendFuncSeparate)   \
      X(glBufferData) X(glClear) X(glClearColor) X(glDeleteBuffers) X(glDeleteTextures) X(glDeleteVertexArrays)      \
          X(glDepthFunc) X(glDepthMask) X(glDisable) X(glDisableVertexAttribArray) X(glDrawArrays) X(glDrawElements) \
              X(glEnable) X(glEnableVertexAttribArray) X(glGenBuffers) X(glGenTextures) X(glGenVertexArrays)         \
                  X(glGenerateMipmap) X(glGetError) X(glPixelStorei) X(glReadBuffer) X(glReadPixels) X(glScissor)    \
                      X(glTexImage2D) X(glTexParameteri) X(glTexSubImage2D) X(glUniform1f) X(glUniform1i)            \
                          X(glUniform2f) X(glUniform3f) X(glUniform4f) X(glUniformMatrix4fv) X(glUseProgram)         \
                              X(glVertexAttribPointer) X(glViewport)

#define HACKLANDS_INSTALL(name) Hooked<&epoxy_##name>::Install();
#define HACKLANDS_REMOVE(name) Hooked<&epoxy_##name>::Remove();
}  // namespace

void Hook() { HACKLANDS_GL_DRIVER_FUNCTIONS(HACKLANDS_INSTALL) }
void Unhook(){HACKLANDS_GL_DRIVER_FUNCTIONS(HACKLANDS_REMOVE)} Totals Inside() { return g_inside; }

Call::Call() : start_(std::chrono::steady_clock::now()) {}
Call::~Call() {
  ++g_inside.calls;
  g_inside.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace bench::gl_driver
