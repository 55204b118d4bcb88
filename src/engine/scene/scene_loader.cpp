/*
 * Builds live objects from scene and template files, in steps that must keep their order. Builder
 * first creates the whole tree, binding fields and queuing references, with the topmost objects
 * held inactive. It then resolves the queued references, which may point forwards in the file, and
 * at last gives the topmost objects their activity. SceneLoader drives these steps with a new
 * Builder for each load; if building or resolving throws, it destroys what was built and passes
 * the error on.
 */
#include "engine/scene/scene_loader.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/json_document.h"

namespace engine {

namespace {

using detail::JsonFieldReader;

// Where a local id points: an object, or one behaviour on it.
struct Target {
    SceneObject* object = nullptr;
    // Null when the id belongs to the object itself.
    Behaviour* behaviour = nullptr;
};

// The objects of one file: a template's copy or a scene. References in the file resolve only within it.
struct Scope {
    const detail::JsonDocument* document = nullptr;
    SceneObject* root = nullptr;  // a template's root
    Scene* scene = nullptr;       // a scene file's scene
    // std::less<> lets Find look up a string_view without making a string of it.
    std::map<std::string, Target, std::less<>> ids;
};

struct PendingReference {
    SceneReferenceSlot slot;
    std::string target;
    std::string file;
    std::string path;
    // The file the reference was written in, which decides where its target is searched.
    Scope* scope;
};

// Serves one load: build, then ResolveReferences, then Activate. After an exception `current_` and
// `templateChain_` may be left as they were in mid-build, so DestroyBuilt is the one call that may
// follow.
class Builder final : public detail::SceneReferenceSink {
public:
    Builder(World& world, Resources& resources, const BehaviourRegistry& behaviours)
        : world_(world), resources_(resources), behaviours_(behaviours) {}

    void Add(const SceneReferenceSlot& slot, std::string target, std::string file, std::string path) override {
        // `current_` is the scope of the file being read at this moment, so a reference inside a
        // nested template is searched in that copy and not in the scene around it.
        pending_.push_back(PendingReference{slot, std::move(target), std::move(file), std::move(path), current_});
    }

    SceneObject& BuildTemplate(const SceneTemplate& source, SceneTransform* parent, Scene* scene, bool top);
    void BuildSceneObjects(const detail::JsonDocument& document, Scene& scene);
    void ResolveReferences();

    // The objects built at the top of this load stay inactive until Activate gives them the activity their data
    // asks for.
    void Activate() {
        for (auto& [object, active] : tops_)
            object->SetActive(active);
    }
    // A top object is listed right after it is created, before its other fields are read, so a
    // failure halfway through a node still finds it here.
    void DestroyBuilt() {
        for (auto& [object, active] : tops_)
            world_.Destroy(*object);
    }

private:
    SceneObject& BuildNode(JsonFieldReader& reader, Scope& scope, SceneTransform* parent, Scene* scene, bool top);
    void BuildBehaviours(JsonFieldReader& reader, Scope& scope, SceneObject& object);
    void AddId(JsonFieldReader& reader, Scope& scope, const std::string& id, Target target);
    Target Find(const PendingReference& reference) const;
    // Keeps one entry per object. When a scene entry uses a template, the template's root is
    // already listed with the template's own "active"; the entry's value then replaces it, so
    // false in the template and true in the scene ends as true.
    void SetTopActive(SceneObject& object, bool active) {
        for (auto& entry : tops_)
            if (entry.first == &object) {
                entry.second = active;
                return;
            }
        tops_.emplace_back(&object, active);
    }

    World& world_;
    Resources& resources_;
    const BehaviourRegistry& behaviours_;
    // Held by pointer so that a Scope keeps its address while the vector grows; `current_` and the
    // pending references point at them.
    std::vector<std::unique_ptr<Scope>> scopes_;
    Scope* current_ = nullptr;
    std::vector<std::string> templateChain_;  // templates being built, outermost first, to catch a cycle
    std::vector<PendingReference> pending_;
    // Gathered from the readers of the whole load, nested templates included.
    std::vector<detail::RequiredLater> requiredLater_;
    // Topmost objects with the activity they get in Activate.
    std::vector<std::pair<SceneObject*, bool>> tops_;
};

// Makes one copy of a template with a scope of its own, so two copies in one scene can use the
// same local ids. It calls BuildNode, which calls back here for a nested template.
SceneObject& Builder::BuildTemplate(const SceneTemplate& source, SceneTransform* parent, Scene* scene, bool top) {
    const detail::JsonDocument& document = source.document();
    // The chain holds just the templates now being built, so using one twice side by side is
    // allowed. If "a" contains "b" and "b" contains "a", the message shows "a > b > a"; without
    // the check the recursion would not end.
    if (std::find(templateChain_.begin(), templateChain_.end(), source.name()) != templateChain_.end()) {
        std::string chain;
        for (const std::string& name : templateChain_)
            chain += name + " > ";
        throw LoadError(document.file, "", "a template that does not contain itself, found " + chain + source.name());
    }
    templateChain_.push_back(source.name());
    scopes_.push_back(std::make_unique<Scope>());
    Scope& scope = *scopes_.back();
    scope.document = &document;
    // The surrounding file goes on adding references once this template is done, so its scope has
    // to be put back afterwards.
    Scope* outer = current_;
    current_ = &scope;
    JsonFieldReader reader(document, document.root, "", &resources_.assets(), this, &world_);
    reader.WatchRequired(resources_.fieldGapObserver(), requiredLater_);
    SceneObject& root = BuildNode(reader, scope, parent, scene, top);
    // Set after the tree is built, which is early enough because Find first needs it in
    // ResolveReferences.
    scope.root = &root;
    current_ = outer;
    templateChain_.pop_back();
    return root;
}

void Builder::BuildSceneObjects(const detail::JsonDocument& document, Scene& scene) {
    scopes_.push_back(std::make_unique<Scope>());
    Scope& scope = *scopes_.back();
    scope.document = &document;
    scope.scene = &scene;
    current_ = &scope;
    JsonFieldReader reader(document, document.root, "", &resources_.assets(), this, &world_);
    reader.WatchRequired(resources_.fieldGapObserver(), requiredLater_);
    reader.BeginRecord();
    // A scene without "objects" is valid and gives an empty scene.
    if (reader.EnterField("objects")) {
        std::size_t count = reader.BeginList();
        for (std::size_t i = 0; i < count; ++i) {
            reader.EnterElement(i);
            BuildNode(reader, scope, nullptr, &scene, true);
            reader.LeaveElement();
        }
        reader.EndList();
        reader.LeaveField();
    }
    reader.EndRecord();
    current_ = nullptr;
}

// Creates an object or copies a template, then lays the other keys of the record over it.
// "template" is asked for first because it decides where the object comes from; the order of keys
// in the file does not matter. Behaviours and children listed beside "template" are added to those
// the copy already has.
SceneObject& Builder::BuildNode(JsonFieldReader& reader, Scope& scope, SceneTransform* parent, Scene* scene, bool top) {
    reader.BeginRecord();
    SceneObject* object = nullptr;
    if (reader.EnterField("template")) {
        std::string name;
        reader.Value(name);
        const SceneTemplate* source = resources_.FindTemplate(name);
        if (source == nullptr)
            reader.Fail("expected the name of a template, found '" + name + "', which names none");
        reader.LeaveField();
        object = &BuildTemplate(*source, parent, scene, top);
    } else {
        // "Object" stays as the name if the record gives none.
        object = &world_.CreateObject("Object", parent, scene);
        if (top) {
            // Held inactive until the whole load is built and its references are set.
            object->SetActive(false);
            // Active is the default for a record that does not mention it.
            SetTopActive(*object, true);
        }
    }

    std::string text;
    if (reader.EnterField("name")) {
        reader.Value(text);
        object->SetName(text);
        reader.LeaveField();
    }
    if (reader.EnterField("id")) {
        reader.Value(text);
        // Goes into the scope of the file being read. For a template copy that is the outer file,
        // while ids inside the template stay in the copy's own scope.
        AddId(reader, scope, text, Target{object, nullptr});
        reader.LeaveField();
    }
    if (reader.EnterField("layer")) {
        reader.Value(text);
        try {
            object->SetLayer(world_.AddLayer(text));
        } catch (const std::length_error&) {
            reader.Fail("expected a layer name among the 32 layers, found '" + text + "' when all are taken");
        }
        reader.LeaveField();
    }
    if (reader.EnterField("active")) {
        bool active = true;
        reader.Value(active);
        // For a top object the wish is just noted, since it must stay inactive until Activate. A
        // child can be set directly, as the top object above it is still held back.
        if (top)
            SetTopActive(*object, active);
        else
            object->SetActive(active);
        reader.LeaveField();
    }
    SceneTransform& transform = object->transform();
    // Starting from the present values keeps what a template set: if the template has a scale of 2
    // and the entry gives just a position, the scale stays 2.
    Vec3 position = transform.localPosition(), scale = transform.localScale();
    Quat rotation = transform.localRotation();
    reader.Field("position", position);
    reader.Field("rotation", rotation);
    if (reader.EnterField("scale")) {
        // A single number scales the axes alike, as shorthand for a list of three.
        if (reader.current().is_number()) {
            float uniform = 1;
            reader.Value(uniform);
            scale = Vec3(uniform);
        } else {
            reader.Value(scale);
        }
        reader.LeaveField();
    }
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);

    if (reader.EnterField("behaviours")) {
        BuildBehaviours(reader, scope, *object);
        reader.LeaveField();
    }
    if (reader.EnterField("children")) {
        std::size_t count = reader.BeginList();
        for (std::size_t i = 0; i < count; ++i) {
            reader.EnterElement(i);
            // Not a top object: the child hangs below one that Activate and DestroyBuilt already
            // handle.
            BuildNode(reader, scope, &transform, scene, false);
            reader.LeaveElement();
        }
        reader.EndList();
        reader.LeaveField();
    }
    reader.EndRecord();
    return *object;
}

// Reads "type" first, because it decides which behaviour is created and so which other keys are
// known. A record that fails is never attached; the unique_ptr frees its behaviour.
void Builder::BuildBehaviours(JsonFieldReader& reader, Scope& scope, SceneObject& object) {
    std::size_t count = reader.BeginList();
    for (std::size_t i = 0; i < count; ++i) {
        reader.EnterElement(i);
        reader.BeginRecord();
        std::string type;
        if (!reader.EnterField("type"))
            reader.Fail("expected a \"type\" naming the behaviour");
        reader.Value(type);
        std::unique_ptr<Behaviour> behaviour = behaviours_.Create(type);
        if (behaviour == nullptr)
            reader.Fail("expected a registered behaviour type, found '" + type + "'");
        reader.LeaveField();
        if (reader.EnterField("enabled")) {
            bool enabled = true;
            reader.Value(enabled);
            behaviour->SetEnabled(enabled);
            reader.LeaveField();
        }
        if (reader.EnterField("id")) {
            std::string id;
            reader.Value(id);
            // The raw pointer stays good after Attach below, since moving the unique_ptr passes on
            // ownership without moving the behaviour.
            AddId(reader, scope, id, Target{&object, behaviour.get()});
            reader.LeaveField();
        }
        // The behaviour names its own fields here, which has to happen before EndRecord, or those
        // keys would be refused as unknown. References it names are queued, not set yet.
        behaviour->Bind(reader);
        reader.EndRecord();
        object.Attach(std::move(behaviour));
        reader.LeaveElement();
    }
    reader.EndList();
}

// For a repeated id, emplace keeps the first target and reports that it inserted nothing, which
// becomes the error.
void Builder::AddId(JsonFieldReader& reader, Scope& scope, const std::string& id, Target target) {
    if (id.empty())
        reader.Fail("expected a local id that is not empty");
    if (!scope.ids.emplace(id, target).second)
        reader.Fail("expected a local id used once in the file, found '" + id + "' again");
}

// "#gate" looks up the id "gate" in the scope. In a template other text is a path from its root.
// In a scene the first part names a root object: "Camp/Gate/Door" finds the root "Camp" and then
// "Gate/Door" below it. A path gives no behaviour, just the object; an empty Target means nothing
// was found.
Target Builder::Find(const PendingReference& reference) const {
    const Scope& scope = *reference.scope;
    std::string_view text = reference.target;
    if (!text.empty() && text.front() == '#') {
        auto it = scope.ids.find(text.substr(1));
        return it == scope.ids.end() ? Target{} : it->second;
    }
    // "." becomes an empty path, searched from the template's root. A scene has no single root, so
    // there it finds nothing.
    if (text == ".")
        text = {};
    if (scope.root != nullptr) {
        SceneTransform* found = scope.root->transform().Find(text);
        return Target{found != nullptr ? &found->object() : nullptr, nullptr};
    }
    if (scope.scene != nullptr && !text.empty()) {
        auto slash = text.find('/');
        SceneObject* root = scope.scene->FindRoot(text.substr(0, slash));
        if (root == nullptr || slash == std::string_view::npos)
            return Target{root, nullptr};
        SceneTransform* found = root->transform().Find(text.substr(slash + 1));
        return Target{found != nullptr ? &found->object() : nullptr, nullptr};
    }
    return Target{};
}

// Runs after the whole tree is built, so that forward references find their targets. The first
// reference that fails ends the load.
void Builder::ResolveReferences() {
    for (const PendingReference& reference : pending_) {
        Target target = Find(reference);
        const char* where = reference.scope->root != nullptr ? "template" : "scene";
        if (target.object == nullptr)
            throw LoadError(reference.file, reference.path,
                            "expected a reference to an object in this " + std::string(where) + ", found nothing at '" +
                                reference.target + "'");
        // False means that the target has nothing of the type the field expects. `behaviour` is
        // set just for an id on a behaviour; otherwise the slot gets the object alone.
        if (!reference.slot.assign(reference.slot.field, *target.object, target.behaviour))
            throw LoadError(reference.file, reference.path,
                            "expected a " + detail::ReadableTypeName(reference.slot.expected) + " at '" +
                                reference.target + "', found none");
    }
    pending_.clear();
    // Has to follow the loop above, or references not yet assigned would be reported as empty.
    if (resources_.fieldGapObserver())
        detail::ReportEmpty(requiredLater_, resources_.fieldGapObserver());
    requiredLater_.clear();
}

}  // namespace

SceneLoader::SceneLoader(World& world, Resources& resources, const BehaviourRegistry& behaviours)
    : world_(world), resources_(resources), behaviours_(behaviours) {}

// For "camp", "scenes/camp" is located and errors name "scenes/camp.json". The file is parsed
// before the world is touched, so a missing or malformed file changes nothing there.
Scene& SceneLoader::LoadScene(std::string_view name, SceneLoadMode mode, const std::function<void(Scene&)>& onLoaded) {
    std::string resource = "scenes/" + std::string(name);
    auto document = detail::ParseJsonFile(resources_.Locate(resource), resource + ".json");
    return Load(*document, name, mode, onLoaded);
}

Scene& SceneLoader::LoadSceneText(std::string_view text, std::string_view name, std::string_view displayName,
                                  SceneLoadMode mode, const std::function<void(Scene&)>& onLoaded) {
    auto document = detail::ParseJsonText(text, std::string(displayName));
    return Load(*document, name, mode, onLoaded);
}

Scene& SceneLoader::Load(const detail::JsonDocument& document, std::string_view name, SceneLoadMode mode,
                         const std::function<void(Scene&)>& onLoaded) {
    // Collected before the new scene is created, so that it is not among those to unload. Scenes
    // already unloading are left out, so they are not unloaded twice.
    std::vector<Scene*> previous;
    for (int i = 0; i < world_.sceneCount(); ++i)
        if (!world_.scene(i).unloading())
            previous.push_back(&world_.scene(i));

    Scene& scene = world_.CreateScene(std::string(name));
    Builder builder(world_, resources_, behaviours_);
    try {
        builder.BuildSceneObjects(document, scene);
        builder.ResolveReferences();
    } catch (...) {
        // The built objects go before the scene that holds them. The previous scenes have not been
        // touched yet, so a failed load leaves them running.
        builder.DestroyBuilt();
        world_.UnloadScene(scene);
        throw;
    }
    if (mode == SceneLoadMode::Single)
        for (Scene* old : previous)
            world_.UnloadScene(*old);
    {
        // The block ends the activation scope before onLoaded is called.
        World::ActivationScope wakeTogether(world_);
        builder.Activate();
    }
    if (onLoaded)
        onLoaded(scene);
    return scene;
}

// Builds one template copy outside a scene load. A null position or rotation leaves the placement
// from the template's data.
SceneObject& SceneLoader::Build(const SceneTemplate& source, SceneTransform* parent, const Vec3* position,
                                const Quat* rotation) {
    Builder builder(world_, resources_, behaviours_);
    SceneObject* root = nullptr;
    try {
        root = &builder.BuildTemplate(source, parent, nullptr, true);
        builder.ResolveReferences();
    } catch (...) {
        builder.DestroyBuilt();
        throw;
    }
    // Placed before Activate, so the object is already where it belongs when it becomes active.
    if (position != nullptr)
        root->transform().SetPosition(*position);
    if (rotation != nullptr)
        root->transform().SetRotation(*rotation);
    builder.Activate();
    return *root;
}

SceneObject& SceneLoader::Instantiate(const SceneTemplate& source, SceneTransform* parent) {
    return Build(source, parent, nullptr, nullptr);
}

SceneObject& SceneLoader::Instantiate(const SceneTemplate& source, Vec3 position, Quat rotation,
                                      SceneTransform* parent) {
    // The addresses of the by-value parameters are good here, since Build uses them before it
    // returns.
    return Build(source, parent, &position, &rotation);
}

// Destroys a finished copy whose root lacks the wanted type and reports it against the template's
// file. It ends by throwing, so the caller must not use `copy` afterwards. `wanted` is a raw type
// name, made readable for the message.
void SceneLoader::RefuseCopy(SceneObject& copy, const SceneTemplate& source, const char* wanted) {
    world_.Destroy(copy);
    throw LoadError(source.document().file, "",
                    "a " + detail::ReadableTypeName(wanted) + " on the template's root, found none");
}

SceneObject& SceneLoader::Instantiate(std::string_view templateName, SceneTransform* parent) {
    return Build(resources_.Template(templateName), parent, nullptr, nullptr);
}

}  // namespace engine
