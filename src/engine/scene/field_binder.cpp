/*
 * Binds a colour gradient by copying its keys into bindable records, running the list binding over
 * those and building a new gradient from the result.
 */
#include "engine/scene/field_binder.h"

namespace engine::binding {

void GradientKeyRecord::Bind(FieldBinder& b) {
    b.Field("time", time);
    b.Field("color", color);
}

void BindValue(FieldBinder& b, ColorGradient& gradient) {
    std::vector<GradientKeyRecord> records;
    records.reserve(gradient.keys().size());
    for (const GradientKey& key : gradient.keys())
        records.push_back({key.time, key.color});
    // The data's list replaces the old keys instead of merging with them.
    BindValue(b, records);
    std::vector<GradientKey> keys;
    keys.reserve(records.size());
    for (const GradientKeyRecord& record : records)
        keys.push_back({record.time, record.color});
    gradient = ColorGradient(std::move(keys));
}

}  // namespace engine::binding
