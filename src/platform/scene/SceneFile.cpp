#include "platform/scene/SceneFile.hpp"

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <yaml-cpp/yaml.h>

#include "platform/scene/FieldCodec.hpp"
#include "platform/scene/Registry.hpp"

namespace platform {

namespace {

constexpr int kMaxIncludeDepth = 8;

class Builder {
 public:
  Builder(Engine& engine, LoadContext& ctx) : engine_(engine), ctx_(ctx) {}

  void file(const YAML::Node& root, const std::filesystem::path& path, int depth, std::vector<GameObject*>& roots) {
    if (!root.IsMap()) {
      ctx_.error(root, "a scene file is a map with 'version' and 'objects'");
      return;
    }
    std::optional<YAML::Node> includes;
    for (auto it = root.begin(); it != root.end(); ++it) {
      std::string key = it->first.Scalar();
      if (key == "version") {
        int v = 0;
        if (FieldCodec<int>::read(v, it->second, ctx_) && v != 1)
          ctx_.error(it->second, "unsupported version " + std::to_string(v) + " (this build reads 1)");
      } else if (key == "objects") {
        // A copy: it->second lives in a temporary that ends with its statement.
        const YAML::Node list = it->second;
        if (!list.IsSequence()) {
          ctx_.error(list, "'objects' must be a list");
          continue;
        }
        for (const auto& o : list) object(o, nullptr, roots);
      } else if (key == "include") {
        includes = it->second;
      } else {
        ctx_.error(it->first, "unknown key '" + key + "' (use version, include, objects)");
      }
    }
    if (!includes) return;
    if (!includes->IsSequence()) {
      ctx_.error(*includes, "'include' must be a list of files");
      return;
    }
    for (const auto& inc : *includes) include(inc, path, depth, roots);
  }

 private:
  void include(const YAML::Node& node, const std::filesystem::path& from, int depth, std::vector<GameObject*>& roots) {
    std::string rel;
    if (!FieldCodec<std::string>::read(rel, node, ctx_)) return;
    if (depth >= kMaxIncludeDepth) {
      ctx_.error(node, "includes nested deeper than " + std::to_string(kMaxIncludeDepth) + " (a cycle?)");
      return;
    }
    std::filesystem::path path = from.parent_path() / rel;
    YAML::Node root;
    try {
      root = YAML::LoadFile(path.string());
    } catch (const YAML::BadFile&) {
      ctx_.error(node, "cannot read included file '" + path.string() + "'");
      return;
    } catch (const YAML::ParserException& e) {
      ctx_.error(e.mark, "in included file '" + path.string() + "': " + e.msg);
      return;
    }
    file(root, path, depth + 1, roots);
  }

  void object(const YAML::Node& node, GameObject* parent, std::vector<GameObject*>& roots) {
    if (!node.IsMap()) {
      ctx_.error(node, "an object is a map with at least 'name'");
      return;
    }
    std::string name;
    if (!node["name"] || !FieldCodec<std::string>::read(name, node["name"], ctx_)) {
      if (!node["name"]) ctx_.error(node, "object without 'name'");
      return;
    }
    GameObject& o = engine_.scene().create(name, parent);
    if (!parent) roots.push_back(&o);
    std::optional<YAML::Node> components, children;
    for (auto it = node.begin(); it != node.end(); ++it) {
      std::string key = it->first.Scalar();
      const YAML::Node v = it->second;
      if (key == "name") continue;
      if (key == "tag") {
        std::string tag;
        if (FieldCodec<std::string>::read(tag, v, ctx_)) o.set_tag(tag);
      } else if (key == "active") {
        bool a = true;
        if (FieldCodec<bool>::read(a, v, ctx_)) o.set_active(a);
      } else if (key == "position") {
        Vec3 p;
        if (FieldCodec<Vec3>::read(p, v, ctx_)) o.set_local_position(p);
      } else if (key == "rotation") {
        float r = 0;
        if (FieldCodec<float>::read(r, v, ctx_)) o.set_local_rotation(r);
      } else if (key == "scale") {
        Vec3 s{1, 1, 1};
        float uniform = 1;
        if (v.IsScalar()) {
          if (FieldCodec<float>::read(uniform, v, ctx_)) o.set_local_scale({uniform, uniform, uniform});
        } else if (FieldCodec<Vec3>::read(s, v, ctx_)) {
          if (v.size() == 2) s.z = 1;
          o.set_local_scale(s);
        }
      } else if (key == "persistent") {
        bool p = false;
        if (FieldCodec<bool>::read(p, v, ctx_) && p) persistent_.push_back(&o);
      } else if (key == "components") {
        components = v;
      } else if (key == "children") {
        children = v;
      } else {
        ctx_.error(it->first, "unknown object key '" + key +
                                  "' (use name, tag, active, position, rotation, scale, persistent, components, children)");
      }
    }
    if (children) {
      if (!children->IsSequence()) {
        ctx_.error(*children, "'children' must be a list");
      } else {
        for (const auto& c : *children) object(c, &o, roots);
      }
    }
    // Components after children, so references to the object's own children resolve
    // in either order (they are resolved later anyway).
    if (components) pending_.push_back({&o, *components});
  }

 public:
  void build_components() {
    for (auto& [o, list] : pending_) {
      ctx_.current = o;
      if (!list.IsSequence()) {
        ctx_.error(list, "'components' must be a list");
        continue;
      }
      for (const auto& entry : list) component(*o, entry);
    }
    ctx_.current = nullptr;
  }

  void make_persistent() {
    for (auto* o : persistent_) engine_.scene().make_persistent(*o);
  }

 private:
  void component(GameObject& o, const YAML::Node& entry) {
    if (!entry.IsMap() || entry.size() != 1) {
      ctx_.error(entry, "a component is written as a one-key map: '- Sprite: {...}'");
      return;
    }
    auto it = entry.begin();
    std::string type = it->first.Scalar();
    const TypeInfo* info = engine_.types().find(type);
    if (!info || !info->make) {
      ctx_.error(it->first, "unknown component '" + type + "'");
      return;
    }
    Component& c = o.attach(info->make(), info->name);
    const YAML::Node fields = it->second;
    if (fields.IsNull()) return;
    if (!fields.IsMap()) {
      ctx_.error(fields, "the fields of '" + type + "' are a map");
      return;
    }
    for (auto f = fields.begin(); f != fields.end(); ++f) {
      std::string key = f->first.Scalar();
      if (key == "enabled") {
        bool on = true;
        if (FieldCodec<bool>::read(on, f->second, ctx_)) c.set_enabled(on);
        continue;
      }
      const FieldInfo* field = info->field(key);
      if (!field) {
        std::string known;
        for (auto& fi : info->fields) known += (known.empty() ? "" : ", ") + fi.name;
        ctx_.error(f->first, "unknown field '" + key + "' of " + type + (known.empty() ? "" : " (it has: " + known + ")"));
        continue;
      }
      YAML::Node value = f->second;
      FieldInput in{value, ctx_};
      field->read(c, in);
    }
  }

  Engine& engine_;
  LoadContext& ctx_;
  std::vector<std::pair<GameObject*, YAML::Node>> pending_;
  std::vector<GameObject*> persistent_;
};

SceneLoadResult build(Engine& engine, const std::function<YAML::Node(LoadContext&)>& parse,
                      const std::filesystem::path& name) {
  LoadContext ctx(engine, name.string());
  SceneLoadResult result;
  YAML::Node root = parse(ctx);
  if (root) {
    Scene& scene = engine.scene();
    scene.begin_batch();
    Builder builder(engine, ctx);
    builder.file(root, name, 0, result.roots);
    builder.build_components();
    ctx.run_later();
    builder.make_persistent();
    scene.end_batch();
  }
  result.errors = ctx.errors();
  for (auto& e : result.errors) engine.log().error(e.text());
  return result;
}

}  // namespace

std::string SceneLoadResult::report() const {
  std::string out;
  for (auto& e : errors) out += e.text() + "\n";
  return out;
}

SceneLoadResult load_scene_file(Engine& engine, const std::filesystem::path& file) {
  return build(engine, [&](LoadContext& ctx) -> YAML::Node {
    try {
      return YAML::LoadFile(file.string());
    } catch (const YAML::BadFile&) {
      ctx.error(YAML::Mark(), "cannot read the scene file");
    } catch (const YAML::ParserException& e) {
      ctx.error(e.mark, e.msg);
    }
    return YAML::Node(YAML::NodeType::Undefined);
  }, file);
}

SceneLoadResult load_scene_text(Engine& engine, const std::string& text, const std::filesystem::path& name) {
  return build(engine, [&](LoadContext& ctx) -> YAML::Node {
    try {
      return YAML::Load(text);
    } catch (const YAML::ParserException& e) {
      ctx.error(e.mark, e.msg);
    }
    return YAML::Node(YAML::NodeType::Undefined);
  }, name);
}

std::vector<SceneEntry> read_scene_list(const std::filesystem::path& file, Log& log) {
  std::vector<SceneEntry> list;
  try {
    YAML::Node root = YAML::LoadFile(file.string());
    for (const auto& s : root["scenes"])
      list.push_back({s["name"].as<std::string>(), file.parent_path() / s["file"].as<std::string>()});
  } catch (const YAML::Exception& e) {
    log.error(file.string() + ":" + std::to_string(e.mark.line + 1) + ": scene list: " + e.msg);
  }
  return list;
}

}  // namespace platform
