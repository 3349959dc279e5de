// Which ad moment an AdScheduler stands for.
#pragma once
#include <optional>
#include <string>

enum class CallType { MainMenu = 0, Selection = 1, Pause = 2, GameEnd = 3 };

// By name as scene files write it ("Selection"); empty for an unknown name.
std::optional<CallType> call_type_named(const std::string& name);
