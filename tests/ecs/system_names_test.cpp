// A list's members are known by the name a row carries or else by their class, and lists are found by name.
#include <gtest/gtest.h>

#include "engine/ecs/system_names.h"

namespace names_test {
namespace {

class PlainSystem final : public engine::ecs::IExecuteSystem {
public:
    void Execute() override {}
};

// Added below as TemplatedSystem<int>, yet expected as "TemplatedSystem": a class name loses its
// template arguments as well as its namespaces.
template <class T>
class TemplatedSystem final : public engine::ecs::IExecuteSystem {
public:
    void Execute() override {}
};

class Row final : public engine::ecs::IExecuteSystem, public engine::ecs::INamedSystem {
public:
    // Only the pointer is kept, so the text must outlive the row; the string literals passed here
    // do.
    explicit Row(const char* name) : name_(name) {}
    void Execute() override {}
    std::string_view name() const override { return name_; }

private:
    const char* name_;
};

class OuterSystems final : public engine::ecs::Feature {};

TEST(SystemNames, RowsGiveTheirOwnNameAndOtherSystemsTheirBareClassName) {
    OuterSystems outer;
    outer.Add<PlainSystem>();
    outer.Add<TemplatedSystem<int>>();
    outer.Add<Row>("FirstRowReactiveSystem");
    auto& inner = outer.Add<engine::ecs::Feature>("InnerSystems");
    inner.Add<Row>("SecondRowReactiveSystem");
    // Given no name, this list falls back on its class and is expected as "Feature".
    outer.Add<engine::ecs::Feature>();

    // Members come in the order they were added and one level deep: the row inside "InnerSystems"
    // appears only when that list is asked for its own members.
    EXPECT_EQ(engine::ecs::MemberNames(outer),
              (std::vector<std::string>{"PlainSystem", "TemplatedSystem", "FirstRowReactiveSystem", "InnerSystems",
                                        "Feature"}));
    // The search starts with the given list itself, so the root is found by its class name.
    EXPECT_EQ(engine::ecs::FindList(outer, "OuterSystems"), &outer);
    EXPECT_EQ(engine::ecs::FindList(outer, "InnerSystems"), &inner);
    EXPECT_EQ(engine::ecs::MemberNames(inner), std::vector<std::string>{"SecondRowReactiveSystem"});
    EXPECT_EQ(engine::ecs::FindList(outer, "NoSuchSystems"), nullptr);
}

}  // namespace
}  // namespace names_test
