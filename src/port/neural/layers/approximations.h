// The numbers behind the fast tanh and exponential, shared by the kernel sets.
#pragma once

#include <array>

namespace zuv::neural {

inline constexpr float kTanhStep = 0.04f;
inline constexpr float kTanhStepsPerUnit = 25;
inline constexpr float kTanhLimit = 8;

// tanh at every step from 0 to the limit, to six decimals.
const std::array<float, 201>& TanhTable();

inline constexpr float kLog2OfE = 1.442695f;
inline constexpr float kLowestPower = -50;
inline constexpr float kHighestPower = 126;
inline constexpr int kMantissaBits = 23;
// 2^f for f in [0, 1), highest coefficient first.
inline constexpr std::array kPowerPolynomial = {0.07802452f, 0.22606716f, 0.69583356f, 0.9999252f};

}  // namespace zuv::neural
