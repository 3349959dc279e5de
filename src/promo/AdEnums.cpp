// Names of the ad enums as settings and scene files write them.
#include <array>
#include <utility>

#include "promo/BannerPosition.hpp"
#include "promo/BannerSize.hpp"
#include "promo/CallType.hpp"

namespace {

// Compares the whole name, case included, so "Pause" is found and "pause" gives nullopt. The
// caller has to decide what an unknown name means.
template <class E, size_t N>
std::optional<E> named(const std::array<std::pair<const char*, E>, N>& table, const std::string& name) {
  for (const auto& [n, value] : table)
    if (name == n) return value;
  return std::nullopt;
}

}  // namespace

std::optional<CallType> call_type_named(const std::string& name) {
  // The array size is written by hand and must equal the number of rows. With too large a size the
  // spare rows hold null names, which must not be compared with a std::string.
  static constexpr std::array<std::pair<const char*, CallType>, 4> kNames{{{"MainMenu", CallType::MainMenu},
                                                                           {"Selection", CallType::Selection},
                                                                           {"Pause", CallType::Pause},
                                                                           {"GameEnd", CallType::GameEnd}}};
  return named(kNames, name);
}

// A new position needs a row here and a larger size, or its name will not be recognised in files.
std::optional<BannerPosition> banner_position_named(const std::string& name) {
  static constexpr std::array<std::pair<const char*, BannerPosition>, 7> kNames{
      {{"Bottom", BannerPosition::Bottom},
       {"Top", BannerPosition::Top},
       {"TopLeft", BannerPosition::TopLeft},
       {"TopRight", BannerPosition::TopRight},
       {"BottomLeft", BannerPosition::BottomLeft},
       {"BottomRight", BannerPosition::BottomRight},
       {"Center", BannerPosition::Center}}};
  return named(kNames, name);
}

// The same rule holds for sizes: the spelling in the row is what files must contain.
std::optional<BannerSize> banner_size_named(const std::string& name) {
  static constexpr std::array<std::pair<const char*, BannerSize>, 5> kNames{
      {{"Banner", BannerSize::Banner},
       {"SmartBanner", BannerSize::SmartBanner},
       {"MediumRectangle", BannerSize::MediumRectangle},
       {"IABBanner", BannerSize::IABBanner},
       {"Leaderboard", BannerSize::Leaderboard}}};
  return named(kNames, name);
}

// Same order, same names.
platform::ads::BannerPosition to_network(BannerPosition position) {
  // The value passes through int, so adding or reordering positions in one enum requires the same
  // change in the other.
  return static_cast<platform::ads::BannerPosition>(static_cast<int>(position));
}

// Depends on matching numeric values in the two size enums, as for positions.
platform::ads::BannerSize to_network(BannerSize size) {
  return static_cast<platform::ads::BannerSize>(static_cast<int>(size));
}
