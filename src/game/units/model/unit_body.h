#pragma once
// A unit's box model, named in its template: on waking, the model is drawn on this object and its parts become
// child objects that clips move. Each model is read once a run and shared by every copy.

#include <map>
#include <memory>
#include <string>

#include "engine/scene/behaviour.h"

namespace engine::render {
class ModelAsset;
class Material;
}  // namespace engine::render

class UnitBodyView : public engine::Behaviour {
public:
    std::string model;  // a file under models/, without its extension
    bool castShadows = true;

    void Bind(engine::FieldBinder& b) override;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

// The run's read models, kept on one object of the scene.
class UnitModelLibrary : public engine::Behaviour {
public:
    static UnitModelLibrary& Of(engine::World& world);
    std::shared_ptr<const engine::render::ModelAsset> Model(const std::string& name);
    std::shared_ptr<engine::render::Material> material;

protected:
    unsigned hooks() const override { return kNone; }
    void OnDestroy() override;

private:
    std::map<std::string, std::shared_ptr<const engine::render::ModelAsset>> models_;
};
