/*
 * Turns a JSON object tree into engine objects in three stages. Parse copies the data and flattens
 * it into a list with parents ahead of their children, BuildSome creates objects from that list
 * over as many calls as the caller likes, and Finish resolves the references that setting codecs
 * queued while components were read. The stages must run in that order, and a failure in one ends
 * the build. A template file goes through all of them in one go, in a builder of its own, and its
 * root is cached for later requests.
 */
#include "engine/data/tree_builder.h"

#include "engine/data/assets.h"
#include "engine/data/component_registry.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"

namespace lf {

namespace detail {

// Checks the form only, while the component is being read, so a malformed reference fails at once.
// Whether its target exists is found out later, by the deferred fix-up.
bool CheckReferenceShape(const Json& in, std::string& error) {
    if (in.is_null() || in.is_string()) return true;
    if (in.is_object() && in.size() == 1 && in.contains("prefab") && in["prefab"].is_string()) return true;
    return JsonExpected(error, "an object path, null or {\"prefab\": \"file\"}", in);
}

GameObject* ReadObjectReference(const Json& in, SettingContext& ctx, std::string& error, bool& isNull) {
    // A null reference and a failed lookup both return nullptr; isNull tells them apart, so that a
    // fix-up clears the reference in one case and reports an error in the other. An empty path
    // counts as null.
    isNull = in.is_null() || (in.is_string() && in.get<std::string>().empty());
    if (isNull) return nullptr;
    if (in.is_object()) return ctx.LoadTemplate(in["prefab"].get<std::string>(), error);
    // Relative paths start at ctx.current, which is why fix-ups set it back to the setting's own
    // object before calling this.
    return ctx.ResolvePath(*ctx.current, in.get<std::string>(), error);
}

}  // namespace detail

namespace {
const char* const kObjectKeys[] = {"name", "active", "layer", "position", "rotation", "scale",
                                   "prefab", "components", "children"};
bool KnownKey(const std::string& key) {
    for (const char* k : kObjectKeys) {
        if (key == k) return true;
    }
    return false;
}
}  // namespace

TreeBuilder::TreeBuilder(World& world, Assets& assets, std::string source)
    : world_(world), assets_(assets), source_(std::move(source)) {}

bool TreeBuilder::Flatten(const Json& object, int parent, const std::string& parentWhere, std::string& error) {
    if (!object.is_object()) {
        error = source_ + ": " + (parentWhere.empty() ? "objects" : parentWhere) + ": expected an object, got " +
                JsonGot(object);
        return false;
    }
    // A prefab entry may omit its name, and BuildItem then leaves the copy's name alone; "?"
    // stands in for it in messages.
    std::string name = "?";
    if (object.contains("name")) {
        if (!object["name"].is_string()) {
            error = source_ + ": " + parentWhere + "/?: name: expected a string, got " + JsonGot(object["name"]);
            return false;
        }
        name = object["name"].get<std::string>();
    } else if (!object.contains("prefab")) {
        error = source_ + ": " + parentWhere + "/?: an object needs a name";
        return false;
    }
    std::string where = parentWhere + "/" + name;
    for (const auto& [key, value] : object.items()) {
        if (!KnownKey(key)) {
            error = source_ + ": " + where + ": unknown key '" + key + "'";
            return false;
        }
    }
    if (object.contains("components") && !object["components"].is_array()) {
        error = source_ + ": " + where + ": components: expected a list";
        return false;
    }
    // Taken before the push, so that the children can name this entry as their parent. A root with
    // children A (holding B) and C gives the parents -1, 0, 1, 0 in the order root, A, B, C.
    int index = static_cast<int>(items_.size());
    items_.push_back({&object, parent, where});
    if (object.contains("children")) {
        const Json& children = object["children"];
        if (!children.is_array()) {
            error = source_ + ": " + where + ": children: expected a list";
            return false;
        }
        for (const auto& c : children) {
            if (!Flatten(c, index, where, error)) return false;
        }
    }
    return true;
}

bool TreeBuilder::Parse(const Json& data, std::string& error) {
    // Items hold pointers into this copy, so the caller's data may go away after Parse, but data_
    // must stay unchanged until the last item is built.
    data_ = data;
    items_.clear();
    if (data_.is_object() && data_.contains("objects")) {
        if (!data_["objects"].is_array()) {
            error = source_ + ": objects: expected a list";
            return false;
        }
        for (const auto& o : data_["objects"]) {
            if (!Flatten(o, -1, "", error)) return false;
        }
        return true;
    }
    return Flatten(data_, -1, "", error);
}

bool TreeBuilder::AddComponent(GameObject& object, const Json& data, const std::string& where, std::string& error) {
    if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
        error = source_ + ": " + where + ": a component needs a \"type\"";
        return false;
    }
    std::string typeName = data["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        error = source_ + ": " + where + ": unknown component type '" + typeName + "'";
        return false;
    }
    // Queued fix-ups keep references to this component's fields, so it must stay at one address;
    // handing over the unique_ptr below does not move it. On an early return the component is
    // destroyed, so Finish must not run after a failure.
    std::unique_ptr<Component> owned = type->create();
    Component* c = owned.get();
    current = &object;
    for (const auto& [key, value] : data.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (!value.is_boolean()) {
                error = source_ + ": " + where + ": " + typeName + ".enabled: expected true or false";
                return false;
            }
            c->SetEnabled(value.get<bool>());
            continue;
        }
        const SettingField* field = type->FindSetting(key);
        if (!field) {
            error = source_ + ": " + where + ": " + typeName + " has no setting '" + key + "'";
            return false;
        }
        // A codec may queue several fix-ups for one setting, and knows only the position inside
        // it. For element 2 of a list "targets" it leaves "[2]", and the loop below puts the file,
        // object, component and setting name in front.
        size_t before = deferred.size();
        std::string problem;
        if (!field->read(*c, value, *this, problem)) {
            JsonErrorInField(problem, key);
            error = source_ + ": " + where + ": " + typeName + "." + JsonErrorText(problem);
            return false;
        }
        for (size_t k = before; k < deferred.size(); ++k)
            deferred[k].where = source_ + ": " + where + ": " + typeName + "." + key + deferred[k].where;
    }
    object.AttachComponent(std::move(owned));
    return true;
}

bool TreeBuilder::BuildItem(Item& item, int scene, Transform* parent, std::string& error) {
    const Json& d = *item.data;
    // The parent's object is already set, because items are built in list order and a parent
    // precedes its children.
    Transform* under = item.parent >= 0 ? &items_[static_cast<size_t>(item.parent)].object->GetTransform() : parent;
    GameObject* o = nullptr;
    if (d.contains("prefab")) {
        if (!d["prefab"].is_string()) {
            error = source_ + ": " + item.where + ": prefab: expected a file path";
            return false;
        }
        GameObject* templ = LoadTemplate(d["prefab"].get<std::string>(), error);
        if (!templ) {
            error = source_ + ": " + item.where + ": " + error;
            return false;
        }
        // The keys handled below are applied on top of the copy, so they override what the
        // template set, and listed components are added to it.
        o = world_.Instantiate(*templ, under);
        if (!under) world_.MoveToScene(o, scene);
    } else {
        o = world_.CreateObject(d["name"].get<std::string>(), under, scene);
    }
    item.object = o;
    // Only objects with no transform above them count as roots. When the caller passes a parent,
    // roots_ stays empty and absolute paths are looked up through the world.
    if (!under) roots_.push_back(o);
    std::string problem;
    auto fail = [&](const char* key) {
        JsonErrorInField(problem, key);
        error = source_ + ": " + item.where + ": " + JsonErrorText(problem);
        return false;
    };
    if (d.contains("name")) o->SetName(d["name"].get<std::string>());
    // A prefab copy is left out here, so it keeps its own layer unless the data names one.
    if (!d.contains("layer") && under && !d.contains("prefab")) o->SetLayer(under->Object().Layer());  // as its parent
    if (d.contains("layer")) {
        // A value that is not a string becomes -1 and so gets the same error as a negative result
        // from the lookup.
        int layer = d["layer"].is_string() ? Layers::FromName(d["layer"].get<std::string>()) : -1;
        if (layer < 0) {
            error = source_ + ": " + item.where + ": layer: expected \"Default\" or \"UI\", got " + JsonGot(d["layer"]);
            return false;
        }
        o->SetLayer(layer);
    }
    Transform& t = o->GetTransform();
    if (d.contains("position")) {
        Vec3 p;
        if (!JsonCodec<Vec3>::Read(d["position"], p, problem)) return fail("position");
        t.SetLocalPosition(p);
    }
    if (d.contains("rotation")) {
        float deg = 0;
        if (!JsonCodec<float>::Read(d["rotation"], deg, problem)) return fail("rotation");
        t.SetLocalRotation(Quat::FromZ(deg));
    }
    if (d.contains("scale")) {
        Vec3 s;
        if (!JsonCodec<Vec3>::Read(d["scale"], s, problem)) return fail("scale");
        t.SetLocalScale(s);
    }
    if (d.contains("components")) {
        for (const auto& c : d["components"]) {
            if (!AddComponent(*o, c, item.where, error)) return false;
        }
    }
    if (d.contains("active")) {
        bool active = true;
        if (!JsonCodec<bool>::Read(d["active"], active, problem)) return fail("active");
        o->SetActive(active);
    }
    return true;
}

// next_ persists between calls: with 10 items and a max of 4, three calls build 4, 4 and 2.
bool TreeBuilder::BuildSome(int scene, Transform* parent, size_t max, std::string& error) {
    world_.BeginBatch();
    bool ok = true;
    // A failure ends the loop through ok instead of returning, so that EndBatch still matches
    // BeginBatch.
    for (size_t n = 0; n < max && next_ < items_.size() && ok; ++n, ++next_) {
        ok = BuildItem(items_[next_], scene, parent, error);
    }
    world_.EndBatch();
    return ok;
}

bool TreeBuilder::Finish(std::string& error) {
    std::vector<Deferred> fixups;
    // Emptying the member first means a second call has nothing left to run. The first failing
    // fix-up stops the rest, whose references stay unresolved.
    fixups.swap(deferred);
    for (auto& d : fixups) {
        std::string problem;
        if (!d.fixup(problem)) {
            error = d.where + ": " + problem;
            return false;
        }
    }
    return true;
}

GameObject* TreeBuilder::ResolvePath(GameObject& from, std::string_view path, std::string& error) {
    // The emptiness test must come first, since front() on an empty view is undefined. An empty
    // path therefore takes the relative branch.
    if (!path.empty() && path.front() == '/') {
        std::string_view rest = path.substr(1);
        size_t slash = rest.find('/');
        // "/Root/A/B" splits into "Root" and "A/B"; "/Root" has no second slash, so the rest is
        // empty.
        std::string_view rootName = rest.substr(0, slash);
        std::string_view below = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // This tree's roots come before the world's objects, so a same-named object elsewhere
        // cannot win. Roots may share a name: if the path is not found below one, the next is
        // tried.
        for (GameObject* r : roots_) {
            if (r->Name() != rootName) continue;
            if (Transform* t = r->GetTransform().Find(below)) return &t->Object();
        }
        if (GameObject* o = world_.Find(path)) return o;
    } else if (Transform* t = from.GetTransform().Find(path)) {
        return &t->Object();
    }
    error = "no object at '" + std::string(path) + "' (from '" + from.Path() + "')";
    return nullptr;
}

GameObject* TreeBuilder::LoadTemplate(std::string_view path, std::string& error) {
    return LoadTemplateFile(world_, assets_, path, error);
}

GameObject* TreeBuilder::LoadTemplateFile(World& world, Assets& assets, std::string_view path, std::string& error) {
    if (GameObject* cached = assets.Template(path)) return cached;
    Json data;
    if (!assets.ReadJson(path, data, error)) return nullptr;
    // A separate builder has its own queue and current object, so loading a template in the middle
    // of another build leaves the outer one undisturbed.
    TreeBuilder builder(world, assets, std::string(path));
    if (!builder.Parse(data, error)) return nullptr;
    if (builder.Total() == 0 || builder.items_[0].parent != -1) {
        error = std::string(path) + ": a template file holds one object";
        return nullptr;
    }
    if (!builder.BuildSome(world.TemplateScene(), nullptr, builder.Total(), error)) return nullptr;
    if (builder.Roots().size() != 1) {
        error = std::string(path) + ": a template file holds one object";
        return nullptr;
    }
    // Cached before Finish, so that a reference back to this same file, direct or through another
    // template, finds this root instead of loading the file again.
    assets.PutTemplate(std::string(path), builder.Roots().front());
    if (!builder.Finish(error)) {
        // Not kept half-resolved: each use reads the file again and reports the same problem.
        assets.PutTemplate(std::string(path), nullptr);
        return nullptr;
    }
    return builder.Roots().front();
}

}  // namespace lf
