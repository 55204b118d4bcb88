#pragma once
// A required reference or list that a loaded file left empty (see field_binder.h). The game plays on without it;
// the content check turns each one into a failure.

#include <functional>
#include <string>

namespace engine {

struct FieldGap {
    std::string file;   // "templates/base/base_l0_camp.json"
    std::string path;   // where the record is inside the file: "behaviours[0]", "children[2].behaviours[1]"
    std::string owner;  // the behaviour type that names the field, when the record is a behaviour
    std::string field;  // "golemWaitAreas"
};

using FieldGapObserver = std::function<void(const FieldGap&)>;

}  // namespace engine
