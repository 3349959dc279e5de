// What a field reader sees while one scene file is built: where errors go (with
// file, line and column), how references are resolved once every object exists,
// and the limits that keep a hostile or broken file from taking the game down.
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/yaml/YamlDoc.hpp"

namespace platform {

class Engine;
class GameObject;

struct LoadError {
  std::string file;
  int line = 0;    // 1-based
  int column = 0;  // 1-based
  std::string message;
  std::string text() const;
};

// Far above any scene we make; a file beyond them is a mistake or an attack
// (aliases repeating a part, a file including itself).
struct LoadLimits {
  std::size_t file_bytes = 512 * 1024;  // each scene file or include
  int objects = 5000;                   // per load, includes counted
  int includes = 32;                    // per load
  std::size_t list_items = 4096;        // in any one list
  std::size_t values = 200000;          // values read per load, aliases counted each time
  std::size_t errors = 200;             // reported; the rest are counted in one last line
};

class LoadContext {
 public:
  LoadContext(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  Engine& engine() const { return engine_; }
  const std::string& file() const { return file_; }
  void error(const YamlMark& mark, const std::string& message);
  void error(const YamlNode& at, const std::string& message) { error(at.mark(), message); }
  // Every error, with a last line for those over the limit.
  std::vector<LoadError> errors() const;

  // Messages name the file being read (an include while it is read).
  void set_file(std::string file) { file_ = std::move(file); }

  const LoadLimits& limits() const { return limits_; }
  // Counts n values read at `at`; false once the load has read more than the
  // limit (reported once), after which readers stop.
  bool spend(const YamlNode& at, std::size_t n = 1);
  // A list within the item limit (reported at the list when not); spends its items.
  bool list_fits(const YamlNode& list);
  // A map key as text; a key that is itself a list or map is reported.
  std::optional<std::string> key(const YamlNode& key);

  // Asset ids and includes resolve inside this folder; empty: the top file's folder.
  std::filesystem::path asset_root;
  // Where art/ and emoji/ pictures are, to report a missing one at its line; empty: unchecked.
  std::filesystem::path art_folder;
  std::filesystem::path emoji_folder;

  // Runs after all objects of the file exist, in the order asked; its errors name
  // the file that asked.
  void later(std::function<void()> fn) { later_.push_back({file_, std::move(fn)}); }
  void run_later();

  // By "A/B/C" path or by unique name among all objects (active or not). Reports an
  // error and returns null for an unknown or ambiguous name.
  GameObject* resolve(const std::string& name, const YamlMark& mark);

  // The object whose components are being read (names like "." refer to it).
  GameObject* current = nullptr;

 private:
  Engine& engine_;
  std::string file_;
  LoadLimits limits_;
  std::vector<LoadError> errors_;
  std::size_t dropped_errors_ = 0;
  std::size_t values_ = 0;
  bool over_budget_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> later_;
  // Objects by name in scene order, while the deferred steps run: a walk of the whole
  // scene per reference made big files quadratic.
  std::unordered_map<std::string, std::vector<GameObject*>> names_;
  bool indexed_ = false;
};

}  // namespace platform
