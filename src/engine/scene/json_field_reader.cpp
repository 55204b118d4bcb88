/*
 * Parses JSON text and copies values from it into typed fields, throwing LoadError with the place
 * in the file when a value does not fit. The reader keeps a stack of frames: entering a field or
 * element pushes its JSON value and path segment, leaving pops them, and the Value overloads read
 * the top frame. Calls must nest: BeginRecord before EnterField, one leave for each successful
 * enter, and EndRecord last, which refuses keys that were not asked for. References to scene
 * objects go to a sink for later. Empty required fields go to the observer at once or, for scene
 * references, through ReportEmpty.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/rotation.h"
#include "engine/core/type_name.h"
#include "engine/resources/asset_resolvers.h"
#include "engine/scene/json_document.h"
#include "engine/scene/world.h"

namespace engine::detail {

using nlohmann::json;

namespace {

// Words the "found ..." half of a type error. Signed and unsigned integers read the same, since
// the library's split between them means nothing to someone editing the file.
const char* Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "a record";
        default:
            return "something else";
    }
}

// Built with append: g++ 12 warns falsely (-Wrestrict) on short literal + string concatenations.
std::string Wrapped(char open, std::string_view text, char close) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back(open);
    out.append(text);
    out.push_back(close);
    return out;
}

std::string Member(std::string_view key) {
    std::string out(".");
    out.append(key);
    return out;
}

std::string Quoted(std::string_view text) {
    return Wrapped('\'', text, '\'');
}

}  // namespace

// Strips just a leading "engine::", 8 characters long; the same prefix deeper in the name, as in a
// template argument, stays.
std::string ReadableTypeName(const char* mangled) {
    std::string name = DemangledName(mangled);
    // Engine types read better without their namespace.
    if (name.rfind("engine::", 0) == 0)
        name = name.substr(8);
    return name;
}

std::shared_ptr<const JsonDocument> ParseJsonText(std::string_view text, std::string displayName) {
    auto document = std::make_shared<JsonDocument>();
    document->file = std::move(displayName);
    try {
        document->root = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& error) {
        // Turn the byte offset into a line, which is what an editor shows.
        std::size_t line = 1 + static_cast<std::size_t>(
                                   std::count(text.begin(), text.begin() + std::min(error.byte, text.size()), '\n'));
        throw LoadError(document->file, "line " + std::to_string(line),
                        "valid JSON (" + std::string(error.what()) + ")");
    }
    return document;
}

std::shared_ptr<const JsonDocument> ParseJsonFile(const std::filesystem::path& path, std::string displayName) {
    // Binary mode keeps the bytes as they are on disk, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw LoadError(displayName, "", "a readable file at " + path.string() + ", found none");
    std::stringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), std::move(displayName));
}

// Keeps a reference to the document and a pointer to the value, so both must outlive the reader.
// `path` becomes the first segment, a prefix to the paths in messages; it is empty when reading
// starts at the file's root.
JsonFieldReader::JsonFieldReader(const JsonDocument& document, const json& value, std::string path,
                                 const AssetResolvers* assets, SceneReferenceSink* references, World* world)
    : document_(document), assets_(assets), references_(references), world_(world) {
    frames_.push_back(Frame{&value, std::move(path)});
}

// Joins the segments of the open frames: "", ".children", "[2]" and ".behaviours" give
// ".children[2].behaviours", and the leading dot is then dropped. Messages rely on this, so code
// that finds a fault calls Fail before it leaves the field or element at fault.
std::string JsonFieldReader::path() const {
    std::string text;
    for (const Frame& f : frames_)
        text += f.segment;
    if (!text.empty() && text.front() == '.')
        text.erase(0, 1);
    return text;
}

void JsonFieldReader::Fail(const std::string& expected) const {
    throw LoadError(document_.file, path(), expected);
}

void JsonFieldReader::FailType(const std::string& expected) const {
    Fail("expected " + expected + ", found " + Describe(current()));
}

// On false no frame was pushed, so LeaveField must be called after true alone; otherwise it would
// pop the record itself.
bool JsonFieldReader::EnterField(std::string_view name) {
    Frame& record = frames_.back();
    if (!record.record)
        throw std::logic_error("a field was named outside a record");
    // Noted before the lookup, so that an optional key missing from the file still appears in
    // EndRecord's list of expected names.
    record.known.emplace_back(name);
    auto it = record.value->find(name);
    if (it == record.value->end())
        return false;
    frames_.push_back(Frame{&*it, Member(name)});
    return true;
}

void JsonFieldReader::LeaveField() {
    frames_.pop_back();
}

// Marks the current frame as a record instead of pushing a new one, so EndRecord has nothing to
// pop.
void JsonFieldReader::BeginRecord() {
    if (!current().is_object())
        FailType("a record");
    frames_.back().record = true;
}

// Compares the keys in the file with the names passed to EnterField, which catches misspelt keys.
// It must run after the last field has been asked for, or a valid key would count as unknown.
void JsonFieldReader::EndRecord() {
    Frame& record = frames_.back();
    for (auto it = record.value->begin(); it != record.value->end(); ++it) {
        if (std::find(record.known.begin(), record.known.end(), it.key()) != record.known.end())
            continue;
        std::string known;
        for (const std::string& k : record.known)
            known += (known.empty() ? "" : ", ") + k;
        // Pushed so that the path in the message ends with the unknown key. The list of known
        // names is built first, since the push may move the frames and leave `record` dangling.
        frames_.push_back(Frame{&it.value(), Member(it.key())});
        Fail("unknown key " + Quoted(it.key()) + "; expected one of: " + (known.empty() ? "(no fields)" : known));
    }
    // Returns the frame to its state before BeginRecord, so its names do not leak into a later
    // reading of the same value.
    record.record = false;
    record.known.clear();
}

// Pushes no frame; the caller walks indexes from 0 to the returned size, which is 0 for an empty
// list.
std::size_t JsonFieldReader::BeginList() {
    if (!current().is_array())
        FailType("a list");
    return current().size();
}

void JsonFieldReader::EnterElement(std::size_t index) {
    const json& list = current();
    frames_.push_back(Frame{&list.at(index), Wrapped('[', std::to_string(index), ']')});
}

void JsonFieldReader::LeaveElement() {
    frames_.pop_back();
}

// Nothing to undo, as BeginList changes no state.
void JsonFieldReader::EndList() {}

// A number written with a fraction, such as 3.0, is refused here even though its value is whole.
void JsonFieldReader::Value(int& value) {
    const json& v = current();
    if (!v.is_number_integer())
        FailType("a whole number");
    // Read as 64 bits first, so that 3000000000 is reported as too large instead of being cut to a
    // wrong 32-bit value.
    auto wide = v.get<std::int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX)
        Fail("expected a whole number that fits in 32 bits, found " + v.dump());
    value = static_cast<int>(wide);
}

// Whole numbers are accepted too, so a file may say 2 instead of 2.0.
void JsonFieldReader::Value(float& value) {
    if (!current().is_number())
        FailType("a number");
    value = current().get<float>();
}

void JsonFieldReader::Value(double& value) {
    if (!current().is_number())
        FailType("a number");
    value = current().get<double>();
}

void JsonFieldReader::Value(bool& value) {
    if (!current().is_boolean())
        FailType("true or false");
    value = current().get<bool>();
}

void JsonFieldReader::Value(std::string& value) {
    if (!current().is_string())
        FailType("a string");
    value = current().get<std::string>();
}

// Checks the length and the elements before writing, so `out` is untouched on failure. Callers
// pass the address of a first member, such as x, and rely on the other members following it in
// memory in the order of the list.
void JsonFieldReader::Floats(float* out, std::size_t count) {
    const json& v = current();
    if (!v.is_array() || v.size() != count ||
        !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
        FailType("a list of " + std::to_string(count) + " numbers");
    for (std::size_t i = 0; i < count; ++i)
        out[i] = v[i].get<float>();
}

void JsonFieldReader::Value(Vec2& value) {
    Floats(&value.x, 2);
}

void JsonFieldReader::Value(Vec3& value) {
    Floats(&value.x, 3);
}

void JsonFieldReader::Value(Vec4& value) {
    Floats(&value.x, 4);
}

void JsonFieldReader::Value(Quat& value) {
    Vec3 euler;
    // Checked ahead of Floats so that the message mentions degrees; Floats would just ask for 3
    // numbers. Elements that are not numbers are still left to Floats.
    if (!current().is_array() || current().size() != 3)
        FailType("Euler angles in degrees, a list of 3 numbers");
    Floats(&euler.x, 3);
    value = QuatFromEulerDegrees(euler);
}

void JsonFieldReader::Value(Color& value) {
    const json& v = current();
    if (v.is_string()) {
        // "#rrggbb" or "#rrggbbaa", as colour pickers give them.
        std::string text = v.get<std::string>();
        // Length, '#' and digits are checked together, so the std::stoi calls below get two hex
        // digits and cannot throw.
        bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                   std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(c) != 0; });
        if (!hex)
            Fail("expected a colour as \"#rrggbb\" or \"#rrggbbaa\", found \"" + text + "\"");
        // Turns the two digits at `at` into 0 to 1. "#ff8000" gives 255/255 = 1, 128/255 = about
        // 0.5 and 0, with alpha 1 because the text has 7 characters, not 9.
        auto byte = [&](std::size_t at) {
            return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255;
        };
        value = Color{byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.0f};
        return;
    }
    if (v.is_array() && v.size() == 3) {
        float rgb[3];
        Floats(rgb, 3);
        value = Color{rgb[0], rgb[1], rgb[2], 1.0f};
        return;
    }
    if (!v.is_array() || v.size() != 4)
        FailType("a colour: \"#rrggbb\", or a list of 3 or 4 numbers from 0 to 1");
    Floats(&value.r, 4);
}

void JsonFieldReader::Value(Rect& value) {
    if (!current().is_array() || current().size() != 4)
        FailType("a rectangle, a list of 4 numbers: x, y, width, height");
    Floats(&value.x, 4);
}

// The file gives the full size, while Bounds is built from half of it: a size of [2, 4, 6] is
// stored as 1, 2, 3. Starting from the present centre and size lets a record give just one of
// them.
void JsonFieldReader::Value(Bounds& value) {
    BeginRecord();
    Vec3 center = value.center, size = value.size();
    Field("center", center);
    Field("size", size);
    EndRecord();
    value = Bounds{center, size * 0.5f};
}

// A plain number makes a constant curve. In a list, a key of 2 numbers gets tangents of 0, and an
// empty list gives a curve without keys.
void JsonFieldReader::Value(Curve& value) {
    const json& v = current();
    if (v.is_number()) {
        value = Curve::Constant(v.get<float>());
        return;
    }
    if (!v.is_array())
        FailType("a curve: a number, or a list of keys [time, value] or [time, value, inTangent, outTangent]");
    std::vector<CurveKey> keys;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Entered as an element so that a bad key is reported as "[3]" and not as the whole curve.
        EnterElement(i);
        const json& k = current();
        // The size check also protects `parts`, which has room for 4 numbers.
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            FailType("a key [time, value] or [time, value, inTangent, outTangent]");
        float parts[4] = {0, 0, 0, 0};
        Floats(parts, k.size());
        // Keys at equal times pass; a time lower than the one before is refused.
        if (!keys.empty() && parts[0] < keys.back().time)
            Fail("expected keys in order of time, found " + std::to_string(parts[0]) + " after " +
                 std::to_string(keys.back().time));
        keys.push_back(CurveKey{parts[0], parts[1], parts[2], parts[3]});
        LeaveElement();
    }
    value = Curve(std::move(keys));
}

// Sets one bit for the number of each named layer: layers 3 and 5 give 8 + 32 = 40. Naming a layer
// twice changes nothing. The field is assigned after the loop, so a failure leaves it as it was.
void JsonFieldReader::Value(LayerMask& value) {
    const json& v = current();
    if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); }))
        FailType("a list of layer names");
    if (world_ == nullptr)
        Fail("no layer mask here, since layers belong to scenes and templates");
    LayerMask mask;
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string name = v[i].get<std::string>();
        try {
            mask.bits |= 1U << world_->AddLayer(name);
        } catch (const std::length_error&) {
            // Entered just to put the index of the name into the error path.
            EnterElement(i);
            Fail("expected a layer name among the 32 layers, found '" + name + "' when all are taken");
        }
    }
    value = mask;
}

// The text must match a name exactly, including case. The list of names is put together first
// because both error messages show it.
void JsonFieldReader::EnumValue(int& value, std::span<const EnumName> names, const char* enumType) {
    std::string list;
    for (const EnumName& n : names)
        list += (list.empty() ? "" : ", ") + std::string(n.name);
    if (!current().is_string())
        FailType("a name of " + ReadableTypeName(enumType) + " (" + list + ")");
    std::string text = current().get<std::string>();
    for (const EnumName& n : names)
        if (n.name == text) {
            value = n.value;
            return;
        }
    Fail("expected a name of " + ReadableTypeName(enumType) + " (" + list + "), found " + Quoted(text));
}

// The target may stand later in the file and not exist yet, so the slot is queued with its file
// and path. The path has to be taken now, because the frames are gone when the reference is
// resolved.
void JsonFieldReader::SceneReference(const SceneReferenceSlot& slot) {
    const json& v = current();
    if (v.is_null())
        return;  // an empty reference; the field keeps its default, which is empty
    if (!v.is_string())
        FailType("a reference to a " + ReadableTypeName(slot.expected) + ": a path or \"#id\"");
    if (references_ == nullptr)
        Fail("no reference to a scene object here, since this file is not a scene or a template");
    references_->Add(slot, v.get<std::string>(), document_.file, path());
}

void JsonFieldReader::AssetReference(const AssetSlot& slot) {
    const json& v = current();
    if (v.is_null()) {
        // An explicit null empties the field, even where it held a default.
        slot.clear(slot.field);
        return;
    }
    if (assets_ == nullptr || !assets_->Has(slot.type))
        Fail("no asset of this type can be named: nothing resolves assets of that kind");
    const std::string& kind = assets_->KindName(slot.type);
    if (!v.is_string())
        FailType("the name of a " + kind);
    std::string name = v.get<std::string>();
    // Looked up under the slot's own type, which is what lets `assign` take the result as an
    // untyped pointer.
    void* asset = assets_->Find(slot.type, name);
    if (asset == nullptr)
        Fail("expected the name of a " + kind + ", found " + Quoted(name) + ", which names none");
    slot.assign(slot.field, asset);
}

// Does nothing without an observer. For lists and assets it looks at the field at once, so it must
// be called after the field was read. A scene reference is still unset at this point and would
// look empty, so it is kept for ReportEmpty.
void JsonFieldReader::Require(std::string_view name, const RequiredSlot& slot) {
    if (gapObserver_ == nullptr || !*gapObserver_)
        return;
    if (slot.sceneReference)
        later_->push_back(RequiredLater{slot, Gap(name)});
    else if (slot.empty(slot.field))
        (*gapObserver_)(Gap(name));
}

// The slots point at the fields themselves, so the objects holding them must still exist when this
// runs.
void ReportEmpty(const std::vector<RequiredLater>& later, const FieldGapObserver& observer) {
    for (const RequiredLater& required : later)
        if (required.slot.empty(required.slot.field))
            observer(required.gap);
}

// Walks from the innermost frame outwards and takes the first record with a string "type". A
// nested record with such a key therefore wins over the behaviour around it, and without one the
// owner stays empty.
FieldGap JsonFieldReader::Gap(std::string_view field) const {
    FieldGap gap{document_.file, path(), "", std::string(field)};
    // The nearest enclosing behaviour names the type, which reads better than a path alone.
    for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
        const json& value = *frame->value;
        auto type = value.is_object() ? value.find("type") : value.end();
        if (value.is_object() && type != value.end() && type->is_string()) {
            gap.owner = type->get<std::string>();
            break;
        }
    }
    return gap;
}

}  // namespace engine::detail
