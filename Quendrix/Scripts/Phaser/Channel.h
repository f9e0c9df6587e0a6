#pragma once

namespace Quendrix::Phaser {

// One sine oscillator: Offset + Amplitude * sin(angle + Shift), with the angle
// advancing at Frequency radians per second. Shift is in degrees.
class Channel {
 public:
  float Amplitude = 0;
  float Offset = 0;
  float Frequency = 0;
  float Shift = 0;

  float Angle() const { return _angle; }
  // Back to angle 0, with the shift converted to radians.
  void Restart();
  void SetAngle(float deltaTime) { _angle += Frequency * deltaTime; }
  float GetPhase() const;

 private:
  float _shift = 0;
  float _angle = 0;
};

}  // namespace Quendrix::Phaser
