// How a scalar's text reads as a bool, an integer or a number: the rules every scene
// file was written to, kept exactly (they were those of a C++ stream in the "C"
// locale with the base left open, plus YAML's words).
//   bool:   y/n, yes/no, true/false, on/off; lower case, upper case or Capitalised
//   int:    [+-] decimal, 0x hex or 0 octal, within int; blanks may follow
//   number: [+-] digits [. digits] [e [+-] digits], within the type; blanks may
//           follow; .inf, +.inf, -.inf, .nan (and their Capitalised and upper forms)
#pragma once
#include <string_view>

namespace platform {

bool scalar_to(std::string_view text, bool& out);
bool scalar_to(std::string_view text, int& out);
bool scalar_to(std::string_view text, float& out);
bool scalar_to(std::string_view text, double& out);

}  // namespace platform
