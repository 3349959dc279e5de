#include "platform/scene/LoadContext.hpp"

#include "platform/engine/Engine.hpp"

namespace platform {

std::string LoadError::text() const {
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

void LoadContext::error(const YAML::Mark& mark, const std::string& message) {
  // yaml-cpp counts from 0; editors count from 1.
  errors_.push_back({file_, mark.line + 1, mark.column + 1, message});
}

void LoadContext::run_later() {
  // Every object of the file exists now and deferred steps only wire references.
  names_.clear();
  engine_.scene().for_each([&](GameObject& o) { names_[o.name()].push_back(&o); });
  indexed_ = true;
  // A deferred step may defer more (references inside references).
  for (size_t i = 0; i < later_.size(); ++i) {
    auto fn = std::move(later_[i]);
    fn();
  }
  later_.clear();
  indexed_ = false;
  names_.clear();
}

GameObject* LoadContext::resolve(const std::string& name, const YAML::Mark& mark) {
  if (name == "." && current) return current;
  Scene& scene = engine_.scene();
  if (name.find('/') != std::string::npos) {
    if (GameObject* o = scene.find_any(name)) return o;
    error(mark, "no object at path '" + name + "'");
    return nullptr;
  }
  std::vector<GameObject*> matches;
  if (indexed_) {
    if (auto it = names_.find(name); it != names_.end()) matches = it->second;
  } else {
    scene.for_each([&](GameObject& o) {
      if (o.name() == name) matches.push_back(&o);
    });
  }
  if (matches.empty()) {
    error(mark, "no object named '" + name + "'");
    return nullptr;
  }
  if (matches.size() > 1) {
    // Prefer a match inside the object being read (a panel's own child).
    if (current)
      for (auto* m : matches)
        if (m->is_descendant_of(*current)) return m;
    error(mark, "object name '" + name + "' is ambiguous (" + std::to_string(matches.size()) +
                    " objects); write its path, e.g. '" + matches[0]->path() + "'");
    return nullptr;
  }
  return matches[0];
}

}  // namespace platform
