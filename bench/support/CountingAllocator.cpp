#include "bench/support/CountingAllocator.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<uint64_t> g_allocations{0};

// Call stacks of allocations inside measured regions, kept in a fixed table
// so that recording never allocates itself.
class SiteRecorder {
 public:
  static constexpr int kDepth = 14;
  static constexpr size_t kSlots = 4096;

  SiteRecorder() : enabled_(std::getenv("BENCH_ALLOC_SITES") != nullptr) {}
  ~SiteRecorder() { Print(); }

  void Begin() { ++regions_; }
  void End() { --regions_; }

  void Record() {
    if (!enabled_ || regions_ <= 0 || inside_) return;
    inside_ = true;
    void* frames[kDepth + 2];
    const int n = backtrace(frames, kDepth + 2);
    // Skip this function and Allocate itself.
    Site key{};
    key.depth = std::max(0, n - 2);
    std::copy(frames + std::min(n, 2), frames + n, key.frames.begin());
    size_t h = 1469598103934665603ull;
    for (int i = 0; i < key.depth; ++i) h = (h ^ reinterpret_cast<uintptr_t>(key.frames[size_t(i)])) * 1099511628211ull;
    for (size_t probe = 0; probe < kSlots; ++probe) {
      Site& slot = sites_[(h + probe) % kSlots];
      if (slot.count == 0) {
        slot = key;
        slot.count = 1;
        break;
      }
      if (slot.depth == key.depth && slot.frames == key.frames) {
        ++slot.count;
        break;
      }
    }
    inside_ = false;
  }

 private:
  struct Site {
    std::array<void*, kDepth> frames{};
    int depth = 0;
    uint64_t count = 0;
  };

  void Print() {
    if (!enabled_) return;
    inside_ = true;
    std::array<Site*, 200> top{};
    for (Site& s : sites_) {
      if (s.count == 0) continue;
      auto worst = std::min_element(top.begin(), top.end(), [](Site* a, Site* b) {
        return (a ? a->count : 0) < (b ? b->count : 0);
      });
      if (!*worst || (*worst)->count < s.count) *worst = &s;
    }
    std::sort(top.begin(), top.end(), [](Site* a, Site* b) { return (a ? a->count : 0) > (b ? b->count : 0); });
    std::fprintf(stderr, "== allocation sites in measured regions\n");
    for (Site* s : top) {
      if (!s) break;
      std::fprintf(stderr, "site %llu\n", static_cast<unsigned long long>(s->count));
      for (int i = 0; i < s->depth; ++i) {
        Dl_info info{};
        void* pc = static_cast<char*>(s->frames[size_t(i)]) - 1;  // the call, not the return address
        if (dladdr(pc, &info) && info.dli_fname)
          std::fprintf(stderr, "  %s+0x%lx\n", info.dli_fname,
                       static_cast<unsigned long>(static_cast<char*>(pc) - static_cast<char*>(info.dli_fbase)));
      }
    }
  }

  bool enabled_;
  int regions_ = 0;
  bool inside_ = false;
  std::array<Site, kSlots> sites_{};
};

SiteRecorder& Recorder() {
  static SiteRecorder recorder;
  return recorder;
}

void* Allocate(std::size_t size, std::size_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Recorder().Record();
  if (size == 0) size = 1;
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                              : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

namespace bench {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void BeginMeasuredRegion() { Recorder().Begin(); }
void EndMeasuredRegion() { Recorder().End(); }
}  // namespace bench

void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, std::size_t(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size, alignof(std::max_align_t));
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
