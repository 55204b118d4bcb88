#pragma once
// Conversions between field values and their saved JSON forms. Included only by the generated tables, after the
// generated declarations of the game records' and enums' own conversions.

#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/saving/save_slots.h"
#include "engine/core/date_time.h"
#include "engine/core/geometry.h"

namespace ecs {

inline void ToJson(SavedValue& j, int v) {
    j = v;
}
inline void ToJson(SavedValue& j, float v) {
    j = v;
}
inline void ToJson(SavedValue& j, double v) {
    j = v;
}
inline void ToJson(SavedValue& j, bool v) {
    j = v;
}
inline void ToJson(SavedValue& j, const std::string& v) {
    j = v;
}
inline void ToJson(SavedValue& j, const engine::DateTime& v) {
    j = SavedValue{{"ticks", v.ticks}, {"utc", v.utc}};
}
// Engine value types appear in dumps and state hashes only; they are never saved.
inline void ToJson(SavedValue& j, const engine::Vec2& v) {
    j = SavedValue::array({v.x, v.y});
}
inline void ToJson(SavedValue& j, const engine::Vec3& v) {
    j = SavedValue::array({v.x, v.y, v.z});
}
inline void ToJson(SavedValue& j, const engine::Quat& v) {
    j = SavedValue::array({v.x, v.y, v.z, v.w});
}
inline void ToJson(SavedValue& j, const engine::Color& v) {
    j = SavedValue::array({v.r, v.g, v.b, v.a});
}
inline void ToJson(SavedValue& j, const engine::Rect& v) {
    j = SavedValue::array({v.x, v.y, v.width, v.height});
}
inline void ToJson(SavedValue& j, const engine::Bounds& v) {
    j = SavedValue::array({v.center.x, v.center.y, v.center.z, v.extents.x, v.extents.y, v.extents.z});
}
inline void ToJson(SavedValue& j, const engine::LayerMask& v) {
    j = v.bits;
}
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void ToJson(SavedValue& j, E v) {
    j = static_cast<int>(v);
}

[[noreturn]] inline void Unconvertible(const SavedValue& j, const char* what) {
    throw SavedValueError("saved value " + j.dump() + " is not " + what);
}

inline void FromJson(const SavedValue& j, int& v) {
    if (j.is_null()) {
        v = 0;
        return;
    }
    if (!j.is_number_integer())
        Unconvertible(j, "a whole number");
    const auto wide = j.get<std::int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        Unconvertible(j, "a 32-bit whole number");
    v = static_cast<int>(wide);
}
inline void FromJson(const SavedValue& j, double& v) {
    if (j.is_null())
        v = 0;
    else if (j.is_number())
        v = j.get<double>();
    else
        Unconvertible(j, "a number");
}
inline void FromJson(const SavedValue& j, float& v) {
    double wide = 0;
    FromJson(j, wide);
    v = static_cast<float>(wide);
}
// A truth value may also have been stored as a number: any number but 0 is true.
inline void FromJson(const SavedValue& j, bool& v) {
    if (j.is_null())
        v = false;
    else if (j.is_boolean())
        v = j.get<bool>();
    else if (j.is_number())
        v = j.get<double>() != 0;
    else
        Unconvertible(j, "a truth value");
}
inline void FromJson(const SavedValue& j, std::string& v) {
    if (j.is_null())
        v.clear();
    else if (j.is_string())
        v = j.get<std::string>();
    else
        Unconvertible(j, "a text");
}
inline void FromJson(const SavedValue& j, engine::DateTime& v) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_object() || !j.contains("ticks") || !j["ticks"].is_number_integer())
        Unconvertible(j, "a date and time");
    v.ticks = j["ticks"].get<std::int64_t>();
    v.utc = j.value("utc", true);
}
// An enumeration is written as its number; it reads back from its number, from its member's name (exact case)
// or from its number as text.
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void FromJson(const SavedValue& j, E& v) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        if (EnumFromName(text, v))
            return;
        const SavedValue number = SavedValue::parse(text, nullptr, false);
        if (number.is_discarded() || !number.is_number_integer())
            Unconvertible(j, "a member of its enumeration");
        FromJson(number, v);
        return;
    }
    int raw = 0;
    FromJson(j, raw);
    // A number that names no member would fall through every switch and table over the enumeration.
    if (*EnumName(static_cast<E>(raw)) == '\0')
        Unconvertible(j, "a member of its enumeration");
    v = static_cast<E>(raw);
}

template <class A, class B>
void ToJson(SavedValue& j, const std::pair<A, B>& v) {
    j = SavedValue::object();
    ToJson(j["Item1"], v.first);
    ToJson(j["Item2"], v.second);
}
template <class A, class B>
void FromJson(const SavedValue& j, std::pair<A, B>& v) {
    if (!j.is_object())
        Unconvertible(j, "a pair");
    if (j.contains("Item1"))
        FromJson(j["Item1"], v.first);
    if (j.contains("Item2"))
        FromJson(j["Item2"], v.second);
}

template <class T>
void ToJson(SavedValue& j, const std::vector<T>& v) {
    j = SavedValue::array();
    for (const T& item : v)
        ToJson(j.emplace_back(), item);
}
template <class T>
void FromJson(const SavedValue& j, std::vector<T>& v) {
    if (!j.is_array())
        Unconvertible(j, "a list");
    v.clear();
    for (const SavedValue& item : j)
        FromJson(item, v.emplace_back());
}

// Maps are keyed by enumeration member names.
template <class K, class V>
void ToJson(SavedValue& j, const std::map<K, V>& v) {
    j = SavedValue::object();
    for (const auto& [key, value] : v)
        ToJson(j[EnumName(key)], value);
}
template <class K, class V>
void FromJson(const SavedValue& j, std::map<K, V>& v) {
    if (!j.is_object())
        Unconvertible(j, "a map");
    v.clear();
    for (const auto& [name, value] : j.items()) {
        K key{};
        if (!EnumFromName(name, key))
            Unconvertible(j, "a map over known names");
        FromJson(value, v[key]);
    }
}

inline SavedValue ParsedText(const SavedValue& j) {
    if (!j.is_string())
        Unconvertible(j, "a JSON text");
    SavedValue inner = SavedValue::parse(j.get_ref<const std::string&>(), nullptr, false);
    if (inner.is_discarded())
        Unconvertible(j, "readable JSON text");
    return inner;
}

// The buff table is kept as one text a kind, each a whole entry: the kind (as its number), its level and the gold
// paid towards the next one.
inline void ToJsonTexts(SavedValue& j, const std::map<::ButtonType, std::pair<int, int>>& v) {
    j = SavedValue::array();
    for (const auto& [kind, entry] : v) {
        SavedValue text;
        ToJson(text, ::BuffElementPair{kind, entry.first, entry.second});
        j.push_back(text.dump());
    }
}
// Earlier builds kept the whole table as one text of an object keyed by kind names, with "Item1" the level and
// "Item2" the gold; that form still reads. Two texts of the same kind make the table unreadable.
inline void FromJsonTexts(const SavedValue& j, std::map<::ButtonType, std::pair<int, int>>& v) {
    if (j.is_string()) {
        FromJson(ParsedText(j), v);
        return;
    }
    if (!j.is_array())
        Unconvertible(j, "a list of texts");
    v.clear();
    for (const SavedValue& text : j) {
        ::BuffElementPair entry;
        FromJson(ParsedText(text), entry);
        if (!v.emplace(entry.buttonType, std::pair{entry.buffLevel, entry.buffCurrentCurrency}).second)
            Unconvertible(j, "a table with one entry a kind");
    }
}

template <class T>
void WriteSaved(SavedForm form, const T& value, SavedValue& out) {
    if (form == SavedForm::JsonTexts) {
        if constexpr (requires { ToJsonTexts(out, value); })
            ToJsonTexts(out, value);
        else
            throw SavedValueError("this value has no form as a list of texts");
        return;
    }
    if (form != SavedForm::JsonText) {
        ToJson(out, value);
        return;
    }
    SavedValue inner;
    ToJson(inner, value);
    out = inner.dump();
}

template <class T>
void ReadSaved(SavedForm form, const SavedValue& in, T& value) {
    if (form == SavedForm::JsonTexts) {
        if constexpr (requires { FromJsonTexts(in, value); })
            FromJsonTexts(in, value);
        else
            Unconvertible(in, "a value with a form as a list of texts");
        return;
    }
    if (form != SavedForm::JsonText) {
        FromJson(in, value);
        return;
    }
    FromJson(ParsedText(in), value);
}

}  // namespace ecs
