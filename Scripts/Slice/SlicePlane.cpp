/*
 * Stores a stroke's samples in two parallel rings and hands them out as quads. Initialize has to
 * size the rings before SetPoint can write to them. The tail is derived from head and length, so
 * lowering the length alone drops the oldest points. A walk over the trail starts at GetTailIndex
 * and passes each index GetSliceSegment returns to the next call.
 */
#include "Scripts/Slice/SlicePlane.h"

#include <algorithm>

namespace Quendrix::Slicer {

SlicePlane::Vec3 SlicePlane::HeadPos() const {
  const int head = HeadIndex();
  const auto& near = _nearPoints->Values;
  return head >= 0 && size_t(head) < near.size() ? near[size_t(head)] : Vec3(0);
}

void SlicePlane::Initialize(int maxPoints) {
  // A ring of no points would leave the first sample nowhere to go.
  const size_t capacity = size_t(std::max(maxPoints, 1));
  _headIndex->SetValue(-1);
  _length->SetValue(0);
  _farPoints->Values.assign(capacity, Vec3(0));
  _nearPoints->Values.assign(capacity, Vec3(0));
}

// With capacity 20, head 2 and length 5, 2 - 5 + 1 gives -2, which wraps to 18: the trail is 18,
// 19, 0, 1, 2.
int SlicePlane::GetTailIndex() const {
  const int tail = HeadIndex() - Length() + 1;
  return tail < 0 ? tail + Capacity() : tail;
}

int SlicePlane::GetSliceSegment(int pointIndex, SliceSegment& segment) const {
  const auto& near = _nearPoints->Values;
  const auto& far = _farPoints->Values;
  segment.NearStart = near[size_t(pointIndex)];
  segment.FarStart = far[size_t(pointIndex)];
  int next = pointIndex + 1;
  // A lone point yields a quad whose end equals its start. At the head of a longer trail the next
  // slot is not a newer sample, so only the start points mean anything there.
  if (Length() >= 2) {
    if (next >= Capacity()) next = 0;
    segment.NearEnd = near[size_t(next)];
    segment.FarEnd = far[size_t(next)];
  } else {
    segment.NearEnd = segment.NearStart;
    segment.FarEnd = segment.FarStart;
  }
  return next;
}

float SlicePlane::NearDistanceToHead(const Vec3& near) const {
  const int head = HeadIndex();
  if (head < 0 || head >= Capacity()) return 0;
  return platform::core::Distance(near, _nearPoints->Values[size_t(head)]);
}

float SlicePlane::FarDistanceToHead(const Vec3& far) const {
  const int head = HeadIndex();
  if (head < 0 || head >= Capacity()) return 0;
  return platform::core::Distance(far, _farPoints->Values[size_t(head)]);
}

int SlicePlane::SetPoint(const Vec3& near, const Vec3& far, bool add) {
  const int capacity = Capacity();
  int index = HeadIndex();
  if (add || Length() <= 0) {
    // From -1 the first sample lands in slot 0. In a full ring the length stays put and the new
    // sample replaces the oldest.
    index = index >= capacity - 1 ? 0 : index + 1;
    const int length = Length();
    if (length <= 0) {
      _length->SetValue(1);
    } else if (length < capacity) {
      _length->SetValue(length + 1);
    }
  }
  _nearPoints->Values[size_t(index)] = near;
  _farPoints->Values[size_t(index)] = far;
  _headIndex->SetValue(index);
  return index;
}

}  // namespace Quendrix::Slicer
