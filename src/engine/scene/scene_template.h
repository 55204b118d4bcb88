#pragma once
// A template: a tree of scene objects kept as data, from which copies are made (SceneLoader::Instantiate).
// Templates are assets: a field Ref<SceneTemplate> names one, and nested objects in other files name one with
// "template" rather than copying it.
//
// Promise: a template never changes after it is read; each copy is built afresh from it, so references inside the
// template point to the copy's own objects.

#include <memory>
#include <string>

#include "engine/core/object.h"

namespace engine {

namespace detail {
struct JsonDocument;
}

class SceneTemplate final : public Object {
public:
    SceneTemplate(std::string name, std::shared_ptr<const detail::JsonDocument> document)
        : name_(std::move(name)), document_(std::move(document)) {}

    const std::string& name() const { return name_; }
    const detail::JsonDocument& document() const { return *document_; }

private:
    std::string name_;
    std::shared_ptr<const detail::JsonDocument> document_;
};

}  // namespace engine
