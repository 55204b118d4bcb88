#pragma once
// Internal to the scene and resources layers: a parsed JSON file and the reader that binds fields from it.
// Only .cpp files include this header, since the JSON library is slow to compile.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/field_binder.h"
#include "engine/scene/field_gap.h"
#include "engine/scene/load_error.h"

namespace engine {

class AssetResolvers;
class World;

namespace detail {

// The JSON library's null constructor is noexcept but shares a throwing branch with the other value kinds, which the
// exception check cannot tell apart; a null value never takes it (the library marks that constructor the same way).
// NOLINTNEXTLINE(bugprone-exception-escape)
struct JsonDocument {
    std::string file;  // as errors name it
    nlohmann::json root;
};

// Throws LoadError for a missing file or text that is not JSON.
std::shared_ptr<const JsonDocument> ParseJsonFile(const std::filesystem::path& path, std::string displayName);
std::shared_ptr<const JsonDocument> ParseJsonText(std::string_view text, std::string displayName);

// Where scene references found while reading go; they are resolved once the tree exists.
class SceneReferenceSink {
public:
    virtual ~SceneReferenceSink() = default;
    virtual void Add(const SceneReferenceSlot& slot, std::string target, std::string file, std::string path) = 0;
};

std::string ReadableTypeName(const char* mangled);

// A required scene reference, looked at once the load has set every reference.
struct RequiredLater {
    RequiredSlot slot;
    FieldGap gap;
};
void ReportEmpty(const std::vector<RequiredLater>& later, const FieldGapObserver& observer);

// Binds fields from one JSON value, keeping the path it is at for messages.
class JsonFieldReader final : public FieldBinder {
public:
    // `world` gives layer names their numbers; without one, layer masks cannot be read.
    JsonFieldReader(const JsonDocument& document, const nlohmann::json& value, std::string path,
                    const AssetResolvers* assets, SceneReferenceSink* references, World* world = nullptr);

    bool EnterField(std::string_view name) override;
    void LeaveField() override;
    void BeginRecord() override;
    void EndRecord() override;
    std::size_t BeginList() override;
    void EnterElement(std::size_t index) override;
    void LeaveElement() override;
    void EndList() override;

    void Value(int& value) override;
    void Value(float& value) override;
    void Value(double& value) override;
    void Value(bool& value) override;
    void Value(std::string& value) override;
    void Value(Vec2& value) override;
    void Value(Vec3& value) override;
    void Value(Vec4& value) override;
    void Value(Quat& value) override;
    void Value(Color& value) override;
    void Value(Rect& value) override;
    void Value(Bounds& value) override;
    void Value(Curve& value) override;
    void Value(LayerMask& value) override;
    void EnumValue(int& value, std::span<const EnumName> names, const char* enumType) override;
    void SceneReference(const SceneReferenceSlot& slot) override;
    void AssetReference(const AssetSlot& slot) override;
    void Require(std::string_view name, const RequiredSlot& slot) override;

    // Reports each required field left empty to `observer` (none: no check). Lists and assets are looked at as they
    // are read; scene references go to `later`, for ReportEmpty once every reference of the load is set.
    void WatchRequired(const FieldGapObserver& observer, std::vector<RequiredLater>& later) {
        gapObserver_ = &observer;
        later_ = &later;
    }

    // For the scene builder, which walks objects itself.
    const nlohmann::json& current() const { return *frames_.back().value; }
    std::string path() const;
    [[noreturn]] void Fail(const std::string& expected) const;
    [[noreturn]] void FailType(const std::string& expected) const;

private:
    struct Frame {
        const nlohmann::json* value;
        std::string segment;  // ".name" or "[3]"
        bool record = false;
        std::vector<std::string> known;  // keys of this record named so far
    };
    void Floats(float* out, std::size_t count);
    FieldGap Gap(std::string_view field) const;

    const JsonDocument& document_;
    const AssetResolvers* assets_;
    SceneReferenceSink* references_;
    World* world_;
    std::vector<Frame> frames_;
    const FieldGapObserver* gapObserver_ = nullptr;
    std::vector<RequiredLater>* later_ = nullptr;
};

}  // namespace detail
}  // namespace engine
