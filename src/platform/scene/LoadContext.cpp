/*
 * Keeps the books of one scene load: errors up to a limit, a budget of values read, and steps put
 * off until the objects exist. Readers report and spend while the file is built; run_later then
 * indexes the scene by name and runs the queued steps, whose resolve calls use that index. Outside
 * run_later, resolve walks the scene instead.
 */
#include "platform/scene/LoadContext.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"

namespace platform {

std::string LoadError::text() const {
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

void LoadContext::error(const YamlMark& mark, const std::string& message) {
  if (errors_.size() >= limits_.errors) {
    ++dropped_errors_;
    return;
  }
  // Marks count from 0; editors count from 1.
  errors_.push_back({file_, std::max(mark.line, 0) + 1, std::max(mark.column, 0) + 1, message});
}

std::vector<LoadError> LoadContext::errors() const {
  std::vector<LoadError> all = errors_;
  if (dropped_errors_ > 0) {
    // Errors are dropped only once the list is full, so back() has an entry to copy its place
    // from. With a limit of 200, 205 errors give 201 lines, the last saying 5 more.
    LoadError last = all.back();
    last.message = std::to_string(dropped_errors_) + " more errors after this one";
    all.push_back(std::move(last));
  }
  return all;
}

bool LoadContext::spend(const YamlNode& at, std::size_t n) {
  // Later calls fail silently, which keeps the overrun to one report.
  if (over_budget_) return false;
  values_ += n;
  if (values_ <= limits_.values) return true;
  over_budget_ = true;
  error(at, "more than " + std::to_string(limits_.values) +
                " values in one scene (aliases repeating a part?); the rest is not read");
  return false;
}

bool LoadContext::list_fits(const YamlNode& list) {
  if (list.size() > limits_.list_items) {
    error(list, "a list of " + std::to_string(list.size()) + " items; at most " + std::to_string(limits_.list_items) +
                    " are read");
    return false;
  }
  // Items are charged before the caller allocates for them. Scalars are charged again when read,
  // so a list of 10 numbers costs 20.
  return spend(list, list.size());
}

std::optional<std::string> LoadContext::key(const YamlNode& key) {
  if (key.is_scalar()) return key.scalar();
  error(key, "a key must be a plain name, not a list or a map");
  return std::nullopt;
}

void LoadContext::run_later() {
  // Every object of the file exists now and deferred steps only wire references.
  names_.clear();
  // The index holds plain pointers and names, so a deferred step must not remove or rename
  // objects.
  engine_.scene().for_each([&](GameObject& o) { names_[o.name()].push_back(&o); });
  indexed_ = true;
  // A deferred step may defer more (references inside references).
  const std::string top = file_;
  // A step may grow later_ and move its storage, so the loop goes by index and takes the entry out
  // before calling it.
  for (size_t i = 0; i < later_.size(); ++i) {
    auto [file, fn] = std::move(later_[i]);
    // Steps queued by this one inherit its file through later().
    file_ = std::move(file);
    fn();
  }
  file_ = top;
  later_.clear();
  indexed_ = false;
  names_.clear();
}

GameObject* LoadContext::resolve(const std::string& name, const YamlMark& mark) {
  // Without a current object, "." is looked up like an ordinary name.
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
