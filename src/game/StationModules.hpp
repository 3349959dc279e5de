// Every station folder's registration, listed by the build from src/stations/*.
#pragma once
#include <span>

#include "shell/autoplay/StationModule.hpp"

std::span<const StationModule> station_modules();
