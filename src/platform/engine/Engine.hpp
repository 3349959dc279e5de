// The engine: owns the objects, the clock, the routines, the services and the scene
// list, and runs one frame per step(). Front ends (window, headless) call step();
// nothing here blocks.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/System.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Missing.hpp"
#include "platform/core/ObjectHost.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/TypeName.hpp"
#include "platform/time/Clock.hpp"
#include "platform/engine/TypeTable.hpp"
#include "platform/time/Scheduler.hpp"

namespace platform {

class Behaviour;
class PreferenceStore;
class Settings;

struct SceneEntry {
  std::string name;
  std::filesystem::path file;
};

class Engine final : public ObjectHost {
 public:
  // Builds the objects of one scene into the engine; reports its own errors.
  using SceneBuilder = std::function<void(Engine&, const SceneEntry&)>;

  explicit Engine(uint32_t seed = 5489u);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Log& log() { return log_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Scene& scene() { return scene_; }
  Scheduler& scheduler() { return scheduler_; }
  // Every component and behaviour type a scene may hold.
  TypeTable& types() { return types_; }
  const TypeTable& types() const { return types_; }
  Random& random() { return random_; }

  // Services. install() once per type; system<T>() throws Missing when not installed.
  template <class T, class... Args>
  T& install(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systems_[std::type_index(typeid(T))] = &ref;
    system_order_.push_back(std::move(owned));
    return ref;
  }
  // Installs T as the service of an interface it implements (a front end's screenshot
  // sink): system<Interface>() finds it.
  template <class Interface, class T, class... Args>
  T& install_as(Args&&... args) {
    static_assert(std::is_base_of_v<Interface, T> && std::is_base_of_v<System, Interface>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systems_[std::type_index(typeid(Interface))] = static_cast<Interface*>(&ref);
    system_order_.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T& system() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it == systems_.end()) throw Missing("engine service " + readable_type_name<T>());
    return *static_cast<T*>(it->second);
  }
  template <class T>
  T* try_system() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Optional: the preference store (the app installs it from --prefs).
  void set_preferences(std::unique_ptr<PreferenceStore> store);
  PreferenceStore& preferences() const;
  PreferenceStore* try_preferences() const { return preferences_.get(); }
  // The build's settings (addresses, gate on/off); not owned, must outlive the engine.
  // An engine without any reads every setting as absent.
  void set_settings(const Settings* settings) { settings_ = settings; }
  const Settings& settings() const;

  // One frame of real_seconds (capped, scaled by the time scale).
  void step(double real_seconds);

  // The fault boundary: runs work; a Missing (or an out-of-range list index) ends it
  // with one warning per distinct message, naming who, the operation and what is missing.
  void guard(const Component* who, std::string_view op, const std::function<void()>& work);
  void start_routine(Behaviour& owner, Routine routine);

  // Scenes by build index. Loads happen at the end of the frame; the last request wins.
  void set_scene_list(std::vector<SceneEntry> list, SceneBuilder builder);
  const std::vector<SceneEntry>& scene_list() const { return scene_list_; }
  void load_scene(int build_index);
  void load_scene(std::string_view name);
  void reload_scene();
  // Loads now, outside a frame (start-up and tests).
  void load_scene_now(int build_index);
  int current_scene() const { return current_scene_; }
  const std::string& current_scene_name() const;
  bool load_pending() const { return pending_scene_ >= 0; }
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // The object model's host.
  void call_after(ComponentId owner, double seconds, std::function<void()> fn, std::string label) override;
  std::unique_ptr<Component> clone(const Component& c) const override { return types_.clone(c); }
  void object_removed(GameObject& object) override;
  void component_removed(Component& component) override;

 private:
  void update_behaviours();
  void apply_scene_load();
  void run_phase(Phase phase);
  void behaviour_gone(Component& component);

  Log log_;
  Clock clock_;
  Random random_;
  Scheduler scheduler_;
  TypeTable types_;
  std::vector<std::unique_ptr<System>> system_order_;
  std::map<std::type_index, System*> systems_;
  std::unique_ptr<PreferenceStore> preferences_;
  const Settings* settings_ = nullptr;
  std::set<std::string> warned_;
  std::vector<SceneEntry> scene_list_;
  SceneBuilder scene_builder_;
  int current_scene_ = -1;
  int pending_scene_ = -1;
  bool quit_requested_ = false;
  // Declared last: destroyed first, while the services it notifies still exist.
  Scene scene_;
};

}  // namespace platform
