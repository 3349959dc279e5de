// What a field reader sees while one scene file is built: where errors go (with
// file, line and column), how references are resolved once every object exists.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <yaml-cpp/yaml.h>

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

class LoadContext {
 public:
  LoadContext(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  Engine& engine() const { return engine_; }
  const std::string& file() const { return file_; }
  void error(const YAML::Mark& mark, const std::string& message);
  void error(const YAML::Node& at, const std::string& message) { error(at.Mark(), message); }
  const std::vector<LoadError>& errors() const { return errors_; }

  // Runs after all objects of the file exist, in the order asked.
  void later(std::function<void()> fn) { later_.push_back(std::move(fn)); }
  void run_later();

  // By "A/B/C" path or by unique name among all objects (active or not). Reports an
  // error and returns null for an unknown or ambiguous name.
  GameObject* resolve(const std::string& name, const YAML::Mark& mark);

  // The object whose components are being read (names like "." refer to it).
  GameObject* current = nullptr;

 private:
  Engine& engine_;
  std::string file_;
  std::vector<LoadError> errors_;
  std::vector<std::function<void()>> later_;
  // Objects by name in scene order, while the deferred steps run: a walk of the whole
  // scene per reference made big files quadratic.
  std::unordered_map<std::string, std::vector<GameObject*>> names_;
  bool indexed_ = false;
};

}  // namespace platform
