// The preference keys that remember finished stations across runs.
#pragma once

namespace unlock_keys {
inline constexpr const char* kSecurity = "Sel1";
inline constexpr const char* kToken = "Sel2";
inline constexpr const char* kTicket = "Sel3";
inline constexpr const char* kCafe = "Sel4";
}  // namespace unlock_keys
