/*
 * Turns YAML scene text into game objects inside the engine, and reads the separate list that
 * orders the scenes. Both load functions fill a LoadContext with folders and hand the text to
 * build(), which drives one Builder through two passes. The first pass walks the top file and its
 * includes, creating objects and setting their plain properties; the second attaches components,
 * once every object exists. Problems gather in the shared context while the walk goes on, so one
 * load can report many faults and still keep what was valid. The parsed documents must outlive the
 * second pass, because the component nodes put by for it still refer to them.
 */
#include "platform/scene/SceneFile.hpp"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/io/AssetPath.hpp"
#include "platform/io/FileRead.hpp"
#include "platform/scene/FieldCodec.hpp"
#include "platform/scene/Registry.hpp"
#include "platform/yaml/YamlDoc.hpp"

namespace platform {

namespace {

constexpr int kMaxIncludeDepth = 8;

// The text of a scene or scene-list file through the file seam; problems are
// reported at the file's first line (or at `at`, the include naming it).
std::optional<std::string> read_text(const std::filesystem::path& file, LoadContext& ctx, const YamlMark& at) {
  // The size limit goes to the reader itself, so an oversized file comes back as a failed read
  // with a reason and never reaches the parser.
  io::ReadResult r = io::read_file(file, ctx.limits().file_bytes);
  if (r.ok()) return std::move(r.data);
  ctx.error(at, "cannot read " + file.string() + ": " + r.reason);
  return std::nullopt;
}

// Parse errors at their place; the reader's own limit (nesting depth) lands here too.
std::unique_ptr<YamlDoc> parse_text(const std::string& text, LoadContext& ctx) {
  auto doc = std::make_unique<YamlDoc>();
  if (doc->parse(text)) return doc;
  ctx.error(doc->error().mark, doc->error().message);
  return nullptr;
}

// Holds the state of one load across all its files. The calls must come in the order begin(),
// file() for the top document, build_components(), make_persistent(): each later step works
// through what the earlier ones collected. The caller keeps the top document alive meanwhile;
// included ones are kept here.
class Builder {
 public:
  Builder(Engine& engine, LoadContext& ctx, std::filesystem::path root)
      : engine_(engine), ctx_(ctx), root_(std::move(root)) {}

  // Seeds the chain with the top file, so an include leading back to it is caught like any other
  // cycle. The check in include() compares paths as written, not files on disk, hence the absolute
  // form without dot parts.
  void begin(const std::filesystem::path& top) {
    std::error_code ec;
    chain_.assign(1, std::filesystem::absolute(top, ec).lexically_normal());
  }

  // Reads one document, the top one or an include, and calls itself again through include().
  // Objects without a parent from every file land in the same roots list.
  void file(const YamlNode& root, const std::filesystem::path& path, int depth, std::vector<GameObject*>& roots) {
    if (!root.is_map()) {
      ctx_.error(root, "a scene file is a map with 'version' and 'objects'");
      return;
    }
    // Includes wait until the whole map has been walked, so a file's own objects are created
    // before the included ones wherever the 'include' key stands.
    std::optional<YamlNode> includes;
    for (const YamlPair& pair : root.pairs()) {
      const std::optional<std::string> name = ctx_.key(pair.first);
      if (!name) continue;
      const std::string& key = *name;
      if (key == "version") {
        int v = 0;
        // Another version is reported, but the rest of the file is still read.
        if (FieldCodec<int>::read(v, pair.second, ctx_) && v != 1)
          ctx_.error(pair.second, "unsupported version " + std::to_string(v) + " (this build reads 1)");
      } else if (key == "objects") {
        const YamlNode list = pair.second;
        if (!list.is_sequence()) {
          ctx_.error(list, "'objects' must be a list");
          continue;
        }
        if (!ctx_.list_fits(list)) continue;
        for (const YamlNode o : list.items()) object(o, nullptr, roots);
      } else if (key == "include") {
        includes = pair.second;
      } else {
        ctx_.error(pair.first, "unknown key '" + key + "' (use version, include, objects)");
      }
    }
    if (!includes) return;
    if (!includes->is_sequence()) {
      ctx_.error(*includes, "'include' must be a list of files");
      return;
    }
    if (!ctx_.list_fits(*includes)) return;
    for (const YamlNode inc : includes->items()) include(inc, path, depth, roots);
  }

 private:
  void include(const YamlNode& node, const std::filesystem::path& from, int depth, std::vector<GameObject*>& roots) {
    std::string rel;
    if (!FieldCodec<std::string>::read(rel, node, ctx_)) return;
    // The count bounds the work whatever the shape: depth alone let a file that
    // includes itself six times expand 6^8-fold.
    if (++includes_ > ctx_.limits().includes) {
      // The counter goes on rising past the limit, so only the first include too many is reported
      // and the rest are dropped silently.
      if (includes_ == ctx_.limits().includes + 1)
        ctx_.error(node, "more than " + std::to_string(ctx_.limits().includes) + " includes in one scene");
      return;
    }
    // The top file has depth 0. A file at depth 7 may still include one, which is read at depth 8;
    // an include written in that one is refused.
    if (depth >= kMaxIncludeDepth) {
      ctx_.error(node, "includes nested deeper than " + std::to_string(kMaxIncludeDepth) + " (a cycle?)");
      return;
    }
    const std::filesystem::path path = io::resolve_inside(root_, from.parent_path(), rel);
    if (path.empty()) {
      ctx_.error(node, "include '" + rel + "' is outside the asset folder (write a path relative to this file)");
      return;
    }
    if (std::find(chain_.begin(), chain_.end(), path) != chain_.end()) {
      ctx_.error(node, "include '" + rel + "' is a file that is being read already (it would include itself)");
      return;
    }
    // Read before the context changes file, so a missing include is reported at the line that
    // names it.
    const std::optional<std::string> text = read_text(path, ctx_, node.mark());
    if (!text) return;
    const std::string outer = ctx_.file();
    // From here messages name the included file. The outer name is put back at the end even when
    // parsing fails, or later errors would point to the wrong file.
    ctx_.set_file(path.string());
    std::unique_ptr<YamlDoc> doc = parse_text(*text, ctx_);
    // The path is on the chain only while its own content is read. Two sibling includes of the
    // same file are therefore allowed, and its objects are built twice.
    chain_.push_back(path);
    if (doc) file(doc->root(), path, depth + 1, roots);
    chain_.pop_back();
    // Its components are read once every file is in.
    if (doc) docs_.push_back(std::move(doc));
    ctx_.set_file(outer);
  }

  // Creates one object, then its children depth first, and leaves its components in pending_. A
  // faulty property is skipped and the object stays with its other values; only a missing or
  // unreadable name, or the object limit, prevents it from being created.
  void object(const YamlNode& node, GameObject* parent, std::vector<GameObject*>& roots) {
    if (!node.is_map()) {
      ctx_.error(node, "an object is a map with at least 'name'");
      return;
    }
    std::string name;
    if (!node.find("name") || !FieldCodec<std::string>::read(name, node.find("name"), ctx_)) {
      if (!node.find("name")) ctx_.error(node, "object without 'name'");
      return;
    }
    // Counted over the whole load, includes and children together. A refused object returns before
    // its children are looked at, so they are not built either.
    if (++objects_ > ctx_.limits().objects) {
      if (objects_ == ctx_.limits().objects + 1)
        ctx_.error(node, "more than " + std::to_string(ctx_.limits().objects) + " objects in one scene");
      return;
    }
    GameObject& o = engine_.scene().create(name, parent);
    if (!parent) roots.push_back(&o);
    // Only noted in the loop and handled after it, so the order of the keys in the file makes no
    // difference.
    std::optional<YamlNode> components, children;
    for (const YamlPair& pair : node.pairs()) {
      const std::optional<std::string> field = ctx_.key(pair.first);
      if (!field) continue;
      const std::string& key = *field;
      const YamlNode v = pair.second;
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
        // A single number scales all three axes: 2 gives (2, 2, 2). A list of two, such as [2, 3],
        // gets z = 1 and so gives (2, 3, 1); a third number is kept as written.
        if (v.is_scalar()) {
          if (FieldCodec<float>::read(uniform, v, ctx_)) o.set_local_scale({uniform, uniform, uniform});
        } else if (FieldCodec<Vec3>::read(s, v, ctx_)) {
          if (v.size() == 2) s.z = 1;
          o.set_local_scale(s);
        }
      } else if (key == "persistent") {
        bool p = false;
        // Collected now and applied by make_persistent() after the components are built.
        if (FieldCodec<bool>::read(p, v, ctx_) && p) persistent_.push_back(&o);
      } else if (key == "components") {
        components = v;
      } else if (key == "children") {
        children = v;
      } else {
        ctx_.error(pair.first,
                   "unknown object key '" + key +
                       "' (use name, tag, active, position, rotation, scale, persistent, components, children)");
      }
    }
    if (children) {
      if (!children->is_sequence()) {
        ctx_.error(*children, "'children' must be a list");
      } else if (ctx_.list_fits(*children)) {
        for (const YamlNode c : children->items()) object(c, &o, roots);
      }
    }
    // Components after children, so references to the object's own children resolve
    // in either order (they are resolved later anyway).
    if (components) pending_.push_back({&o, *components, ctx_.file()});
  }

 public:
  // The second pass. Each entry brings back the object and file it came from, so messages name the
  // right include; afterwards the context returns to the top file with no current object.
  void build_components() {
    const std::string top = ctx_.file();
    for (auto& p : pending_) {
      ctx_.current = p.object;
      ctx_.set_file(p.file);
      if (!p.components.is_sequence()) {
        ctx_.error(p.components, "'components' must be a list");
        continue;
      }
      if (!ctx_.list_fits(p.components)) continue;
      for (const YamlNode entry : p.components.items()) component(*p.object, entry);
    }
    ctx_.current = nullptr;
    ctx_.set_file(top);
  }

  void make_persistent() {
    for (auto* o : persistent_) engine_.scene().make_persistent(*o);
  }

 private:
  // Attaches one component and fills its fields through the type's registered table.
  void component(GameObject& o, const YamlNode& entry) {
    if (!entry.is_map() || entry.size() != 1) {
      ctx_.error(entry, "a component is written as a one-key map: '- Sprite: {...}'");
      return;
    }
    if (!ctx_.spend(entry)) return;
    const std::optional<std::string> type_name = ctx_.key(entry.key(0));
    if (!type_name) return;
    const std::string& type = *type_name;
    const TypeInfo* info = engine_.types().find(type);
    // A type that is registered but has no maker cannot be created from a file, so it counts as
    // unknown.
    if (!info || !info->make) {
      ctx_.error(entry.key(0), "unknown component '" + type + "'");
      return;
    }
    // Attached before its fields are read: a bad field costs only that field, and an entry with
    // nothing after the colon keeps the component's defaults.
    Component& c = o.attach(info->make(), info->name);
    const YamlNode fields = entry.value(0);
    if (fields.is_null()) return;
    if (!fields.is_map()) {
      ctx_.error(fields, "the fields of '" + type + "' are a map");
      return;
    }
    for (const YamlPair& f : fields.pairs()) {
      const std::optional<std::string> field_name = ctx_.key(f.first);
      if (!field_name) continue;
      const std::string& key = *field_name;
      // Handled ahead of the type's own table, so it works for every component, and a registered
      // field of the same name would not be reached from here.
      if (key == "enabled") {
        bool on = true;
        if (FieldCodec<bool>::read(on, f.second, ctx_)) c.set_enabled(on);
        continue;
      }
      const FieldInfo* field = info->field(key);
      if (!field) {
        std::string known;
        // The separator goes before each name but the first, giving for example "image, size,
        // order".
        for (auto& fi : info->fields) known += (known.empty() ? "" : ", ") + fi.name;
        ctx_.error(f.first,
                   "unknown field '" + key + "' of " + type + (known.empty() ? "" : " (it has: " + known + ")"));
        continue;
      }
      FieldInput in{f.second, ctx_};
      field->read(c, in);
    }
  }

  struct Pending {
    // Not owned: the scene created the object.
    GameObject* object;
    YamlNode components;
    std::string file;  // for messages: the include it came from
  };

  Engine& engine_;
  LoadContext& ctx_;
  std::filesystem::path root_;  // includes stay inside it
  // Both counters run over the whole load, not per file.
  int includes_ = 0;
  int objects_ = 0;
  std::vector<Pending> pending_;
  std::vector<std::unique_ptr<YamlDoc>> docs_;  // the includes, which pending_ points into
  std::vector<std::filesystem::path> chain_;    // the files being read, top first
  std::vector<GameObject*> persistent_;
};

// Folders a load checks asset ids against; an empty root leaves includes to the top
// file's folder and pictures unchecked.
void set_folders(LoadContext& ctx, const std::filesystem::path& asset_root, const std::filesystem::path& file,
                 const std::filesystem::path& emoji_folder = {}) {
  // With no root given, 'scenes/a/x.yaml' may include only from 'scenes/a'. The return below then
  // leaves the art and emoji folders unset.
  ctx.asset_root = asset_root.empty() ? file.parent_path() : asset_root;
  if (asset_root.empty()) return;
  ctx.art_folder = asset_root / "art";
  // The error code keeps a folder that cannot be examined from throwing; it then counts as absent.
  std::error_code ec;
  // Without the emoji package installed every emoji id would be reported.
  if (!emoji_folder.empty() && std::filesystem::is_directory(emoji_folder, ec)) ctx.emoji_folder = emoji_folder;
}

// Runs a whole load. Text that is absent or does not parse leaves the scene untouched, and the
// result carries just the errors.
SceneLoadResult build(Engine& engine, LoadContext& ctx, const std::optional<std::string>& text,
                      const std::filesystem::path& name) {
  SceneLoadResult result;
  const std::unique_ptr<YamlDoc> doc = text ? parse_text(*text, ctx) : nullptr;
  if (doc) {
    Scene& scene = engine.scene();
    // Everything up to end_batch() belongs to one batch. run_later() comes once all components are
    // attached, and while the builder still holds the included documents.
    scene.begin_batch();
    Builder builder(engine, ctx, ctx.asset_root);
    builder.begin(name);
    builder.file(doc->root(), name, 0, result.roots);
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

SceneLoadResult load_scene_file(Engine& engine, const std::filesystem::path& file,
                                const std::filesystem::path& asset_root, const std::filesystem::path& emoji_folder) {
  LoadContext ctx(engine, file.string());
  set_folders(ctx, asset_root, file, emoji_folder);
  // No include names the top file, so a failed read is reported at a default mark.
  const std::optional<std::string> text = read_text(file, ctx, YamlMark());
  return build(engine, ctx, text, file);
}

SceneLoadResult load_scene_text(Engine& engine, const std::string& text, const std::filesystem::path& name) {
  LoadContext ctx(engine, name.string());
  set_folders(ctx, {}, name);
  return build(engine, ctx, text, name);
}

// Reads the scene list, where an entry's position is its build index. A fault in the file as a
// whole returns an empty list; a fault in one entry leaves the others usable.
std::vector<SceneEntry> read_scene_list(const std::filesystem::path& file, Log& log, int* errors) {
  std::vector<SceneEntry> list;
  int count = 0;
  const auto error = [&](const YamlMark& mark, const std::string& message) {
    ++count;
    log.error(file.string() + ":" + std::to_string(std::max(mark.line, 0) + 1) + ":" +
              std::to_string(std::max(mark.column, 0) + 1) + ": scene list: " + message);
  };
  const auto done = [&] {
    // Added to the caller's number, not stored over it, so one counter can serve several reads.
    // Every return passes through here.
    if (errors) *errors += count;
    return list;
  };
  const LoadLimits limits;
  io::ReadResult r = io::read_file(file, limits.file_bytes);
  if (!r.ok()) {
    error(YamlMark(), "cannot read it: " + r.reason);
    return done();
  }
  YamlDoc doc;
  if (!doc.parse(r.data)) {
    error(doc.error().mark, doc.error().message);
    return done();
  }
  const YamlNode root = doc.root();
  const YamlNode scenes = root.is_map() ? root.find("scenes") : YamlNode();
  if (!scenes.is_sequence() || scenes.size() == 0) {
    error(root.is_map() ? root.mark() : YamlMark(), "expected 'scenes:' with a list of {name, file}");
    return done();
  }
  // A list over the limit is refused whole, not cut short.
  if (scenes.size() > limits.list_items) {
    error(scenes.mark(), "a list of " + std::to_string(scenes.size()) + " scenes; at most " +
                             std::to_string(limits.list_items) + " are read");
    return done();
  }
  // A faulty entry keeps its place, so the build indices after it stay right.
  for (const YamlNode s : scenes.items()) {
    SceneEntry entry;
    const YamlNode name = s.is_map() ? s.find("name") : YamlNode();
    const YamlNode scene_file = s.is_map() ? s.find("file") : YamlNode();
    if (!name || !scene_file || !name.is_scalar() || !scene_file.is_scalar()) {
      error(s.mark(), "a scene is written {name: NAME, file: FILE}");
    } else if (!io::is_plain_relative(scene_file.scalar())) {
      error(scene_file.mark(),
            "scene file '" + scene_file.scalar() + "' must lie inside " + file.parent_path().string());
      entry.name = name.scalar();
    } else {
      // Filled in before the file is looked for, so an entry whose file is missing still keeps its
      // name and path.
      entry = {name.scalar(), file.parent_path() / scene_file.scalar()};
      std::error_code ec;
      if (!std::filesystem::is_regular_file(entry.file, ec))
        error(scene_file.mark(), "no scene file " + entry.file.string());
    }
    list.push_back(std::move(entry));
  }
  return done();
}

}  // namespace platform
