#pragma once
// Field binding: how a behaviour or a config names its fields, once, for the loader to fill them from data.
//
// A bindable type has one non-template member function `void Bind(FieldBinder& b)` that calls b.Field("name", member)
// for each of its fields. The binder fills what the data gives and leaves the rest at its default.
//
// A reference (Ref<T>, T*) or a list bound with Field is required: the rule that reads it needs it filled, and the
// content check holds every shipped file to that. One that may stay empty is bound with
// b.Optional("name", member, "why it may be empty") instead. Numbers, texts and truth values have no such mark.
//
// Promises:
// - A field of a kind the binder knows is read with its exact type: an int takes only a whole number, a bool only a
//   boolean, an enum only one of its names; anything else stops the load with a LoadError.
// - Lists (std::vector) and nested records (any type with a Bind member) nest to any depth.
// - A colour gradient is a list of keys, each {"time", "color"}, kept in time order.
// - Ref<T> to a SceneObject, SceneTransform or Behaviour is a reference inside the same scene or template: it is
//   set once the whole tree exists, before anything in it wakes.
// - Ref<T> or T* to any other type is an asset, looked up by name through the resolver registered for exactly T.
//
// The templates below are thin adapters over the virtual interface; a Bind function itself is not a template.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/color_gradient.h"
#include "engine/core/curve.h"
#include "engine/core/geometry.h"
#include "engine/core/object.h"

namespace engine {

class Behaviour;
class SceneObject;
class SceneTransform;

// One name of an enum. A bindable enum E offers `std::span<const EnumName> EnumNames(E)`, found by argument lookup.
struct EnumName {
    std::string_view name;
    int value;
};

// A reference field to something in the same scene or template, with its type erased.
struct SceneReferenceSlot {
    void* field;
    // Points the field at `object` (or at `behaviour`, when the data named one); false when no target of the field's
    // type is there.
    bool (*assign)(void* field, SceneObject& object, Behaviour* behaviour);
    const char* expected;  // what the field wants, for messages
};

// A required field, with its type erased: whether it is still empty once the load has set every reference.
struct RequiredSlot {
    const void* field;
    bool (*empty)(const void* field);
    bool sceneReference;  // set only once the whole tree exists, so it is looked at after that
};

// A reference field to an asset, with its type erased.
struct AssetSlot {
    void* field;
    std::type_index type;
    void (*assign)(void* field, void* asset);  // `asset` is a T* of exactly the slot's type
    void (*clear)(void* field);
};

class FieldBinder {
public:
    virtual ~FieldBinder() = default;

    // Binds a field; a reference or a list bound this way is required.
    template <class T>
    void Field(std::string_view name, T& value);
    // Binds a reference or a list that may stay empty; `reason` says why, for whoever reads the Bind function.
    template <class T>
    void Optional(std::string_view name, T& value, std::string_view reason);

    // Called after a required field is bound, with or without data; a binder that checks content records it.
    virtual void Require(std::string_view name, const RequiredSlot& slot) {
        (void)name;
        (void)slot;
    }

    // The primitives the adapters are built on. EnterField positions the binder on a field of the current record and
    // returns false when the data has none (the field keeps its value); each true call is matched by LeaveField.
    virtual bool EnterField(std::string_view name) = 0;
    virtual void LeaveField() = 0;
    // The current value is a record; its fields follow, then EndRecord reports any key nobody named.
    virtual void BeginRecord() = 0;
    virtual void EndRecord() = 0;
    // The current value is a list of the returned length; each element is entered and left in turn.
    virtual std::size_t BeginList() = 0;
    virtual void EnterElement(std::size_t index) = 0;
    virtual void LeaveElement() = 0;
    virtual void EndList() = 0;

    virtual void Value(int& value) = 0;
    virtual void Value(float& value) = 0;
    virtual void Value(double& value) = 0;
    virtual void Value(bool& value) = 0;
    virtual void Value(std::string& value) = 0;
    virtual void Value(Vec2& value) = 0;
    virtual void Value(Vec3& value) = 0;
    virtual void Value(Vec4& value) = 0;
    virtual void Value(Quat& value) = 0;  // written as Euler angles in degrees
    virtual void Value(Color& value) = 0;
    virtual void Value(Rect& value) = 0;
    virtual void Value(Bounds& value) = 0;
    virtual void Value(Curve& value) = 0;
    virtual void Value(LayerMask& value) = 0;  // written as a list of layer names
    virtual void EnumValue(int& value, std::span<const EnumName> names, const char* enumType) = 0;
    virtual void SceneReference(const SceneReferenceSlot& slot) = 0;
    virtual void AssetReference(const AssetSlot& slot) = 0;
};

namespace binding {

template <class T>
concept Record = requires(T& t, FieldBinder& b) {
    t.Bind(b);
};

template <class T>
concept SceneThing =
    std::is_base_of_v<Behaviour, T> || std::is_same_v<T, SceneObject> || std::is_same_v<T, SceneTransform>;

template <class T>
concept BindableEnum = std::is_enum_v<T> && requires(T e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumName>>;
};

// Defined where SceneObject and Behaviour are complete (behaviour.h); declared here to keep this header light.
template <class T>
bool AssignSceneRef(void* field, SceneObject& object, Behaviour* behaviour);

// The fields that can be left empty: references and lists.
template <class T>
struct Fillable : std::false_type {};
template <class T>
struct Fillable<Ref<T>> : std::true_type {};
template <class T>
struct Fillable<T*> : std::true_type {};
template <class T>
struct Fillable<std::vector<T>> : std::true_type {};

template <class T>
struct SceneRef : std::false_type {};
template <SceneThing T>
struct SceneRef<Ref<T>> : std::true_type {};

template <class T>
bool IsEmpty(const void* field) {
    const T& value = *static_cast<const T*>(field);
    if constexpr (std::is_pointer_v<T>)
        return value == nullptr;
    else if constexpr (requires { value.empty(); })
        return value.empty();
    else
        return !value;
}

template <class T>
void AssignAssetRef(void* field, void* asset) {
    *static_cast<Ref<T>*>(field) = Ref<T>(static_cast<T*>(asset));
}
template <class T>
void ClearAssetRef(void* field) {
    *static_cast<Ref<T>*>(field) = nullptr;
}
template <class T>
void AssignAssetPtr(void* field, void* asset) {
    *static_cast<T**>(field) = static_cast<T*>(asset);
}
template <class T>
void ClearAssetPtr(void* field) {
    *static_cast<T**>(field) = nullptr;
}

inline void BindValue(FieldBinder& b, int& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, float& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, double& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, bool& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, std::string& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, Vec2& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, Vec3& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, Vec4& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, Quat& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, Color& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, Rect& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, Bounds& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, Curve& v) {
    b.Value(v);
}
inline void BindValue(FieldBinder& b, LayerMask& v) {
    b.Value(v);
}

template <BindableEnum E>
void BindValue(FieldBinder& b, E& v) {
    int raw = static_cast<int>(v);
    b.EnumValue(raw, EnumNames(v), typeid(E).name());
    v = static_cast<E>(raw);
}

template <Record R>
void BindValue(FieldBinder& b, R& record) {
    b.BeginRecord();
    record.Bind(b);
    b.EndRecord();
}

template <class T>
void BindValue(FieldBinder& b, std::vector<T>& list);

// A colour gradient is written as its keys: [{"time": 0, "color": [1, 1, 1, 1]}, ...].
struct GradientKeyRecord {
    float time = 0;
    Color color;
    void Bind(FieldBinder& b);
};

void BindValue(FieldBinder& b, ColorGradient& gradient);

template <class T>
void BindValue(FieldBinder& b, Ref<T>& ref) {
    if constexpr (SceneThing<T>) {
        b.SceneReference(SceneReferenceSlot{&ref, &AssignSceneRef<T>, typeid(T).name()});
    } else {
        static_assert(std::is_base_of_v<Object, T>, "an asset held by Ref must be an engine::Object");
        b.AssetReference(AssetSlot{&ref, std::type_index(typeid(T)), &AssignAssetRef<T>, &ClearAssetRef<T>});
    }
}

template <class T>
void BindValue(FieldBinder& b, T*& pointer) {
    static_assert(!SceneThing<T>, "scene objects and behaviours are referenced by Ref, which cannot dangle");
    b.AssetReference(AssetSlot{&pointer, std::type_index(typeid(T)), &AssignAssetPtr<T>, &ClearAssetPtr<T>});
}

template <class T>
void BindValue(FieldBinder& b, std::vector<T>& list) {
    std::size_t count = b.BeginList();
    list.clear();
    list.resize(count);  // sized once, so that pending references into it stay valid
    for (std::size_t i = 0; i < count; ++i) {
        b.EnterElement(i);
        if constexpr (std::is_same_v<T, bool>) {
            bool element = false;
            BindValue(b, element);
            list[i] = element;
        } else {
            BindValue(b, list[i]);
        }
        b.LeaveElement();
    }
    b.EndList();
}

}  // namespace binding

template <class T>
void FieldBinder::Field(std::string_view name, T& value) {
    if (EnterField(name)) {
        binding::BindValue(*this, value);
        LeaveField();
    }
    if constexpr (binding::Fillable<T>::value)
        Require(name, RequiredSlot{&value, &binding::IsEmpty<T>, binding::SceneRef<T>::value});
}

template <class T>
void FieldBinder::Optional(std::string_view name, T& value, std::string_view reason) {
    static_assert(binding::Fillable<T>::value,
                  "only a reference or a list can be optional; other fields keep defaults");
    (void)reason;
    if (!EnterField(name))
        return;
    binding::BindValue(*this, value);
    LeaveField();
}

}  // namespace engine
