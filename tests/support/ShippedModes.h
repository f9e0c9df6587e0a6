#pragma once
// The modes assets/modes.json ships, by the names the tests play them by.
namespace testing_support {

inline constexpr const char* kClassicMode = "Classic";
inline constexpr const char* kClownMode = "Clown";

}  // namespace testing_support
