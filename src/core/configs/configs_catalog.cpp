/*
 * Turns a catalog record into config objects in two steps: Read fills each named slot with a
 * freshly made and bound config, then LoadConfigs indexes the filled slots by class.
 */
#include "core/configs/configs_catalog.h"

#include <stdexcept>

#include "engine/resources/resources.h"

void ConfigsCatalog::Read(const engine::Resources& resources, const std::string& name) {
    name_ = name;
    resources.BindRecord(name, [this](engine::FieldBinder& b) {
        // Read and then dropped: the class stays the one given at construction.
        std::string declared = className_;
        b.Field("catalog", declared);
        b.Field("selected", selected);
        for (FieldSlot& field : fields_)
            b.Field(field.name, field.record);
    });
    for (FieldSlot& field : fields_) {
        field.value.reset();
        if (field.record.empty())
            continue;
        field.value = field.make();
        resources.BindRecord("Configs/" + field.record, [&field](engine::FieldBinder& b) { field.value->Bind(b); });
    }
}

// Must follow each Read: the index holds raw pointers to the slots' objects, and Read frees the
// old ones.
void ConfigsCatalog::LoadConfigs() {
    configs_.clear();
    if (fields_.empty())
        throw std::runtime_error("Catalog " + name_ + " does not have any configs!");
    for (const FieldSlot& field : fields_) {
        if (!field.value)
            continue;
        auto [it, added] = configs_.emplace(field.type, field.value.get());
        if (!added)
            throw std::runtime_error("Catalog " + name_ + " holds two configs of one class (field " + field.name + ")");
    }
}
