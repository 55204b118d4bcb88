// Turns the declarations into the accessor layer: one header of records and entity handles for all contexts, and
// one source file of tables a context.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "generate.h"

namespace codegen {

namespace {

const std::vector<std::string> kContextOrder = {"Adv",   "Analytic", "Audio", "Game", "Input",
                                                "Level", "Meta",     "State", "Ui"};
// Engine types that fields refer to, with the engine namespace each lives in.
const std::map<std::string, std::string> kEngineTypes = {{"SceneObject", "engine"}, {"SceneTransform", "engine"},
                                                         {"Camera", "engine"},      {"VirtualCamera", "engine"},
                                                         {"PathAgent", "engine"},   {"AudioSource", "engine"},
                                                         {"AudioClip", "engine"},   {"Material", "engine::render"},
                                                         {"Sprite", "engine"},      {"MeshRenderer", "engine::render"},
                                                         {"Collider", "engine"},    {"PhysicsBody", "engine"},
                                                         {"Canvas", "engine"},      {"LayoutRect", "engine"},
                                                         {"UiRect", "engine"}};
const std::set<std::string> kServices = {"IAdvService", "IAnalyticsService", "IAttributionService",
                                         "IGameLevelsLoadRule"};
const std::set<std::string> kValueTypes = {"Vec2", "Vec3", "Quat", "Color", "Rect", "Bounds", "LayerMask"};
const std::set<std::string> kKeywords = {"class",   "delete", "new",       "default", "operator", "template", "this",
                                         "private", "public", "protected", "union",   "register", "switch"};

// The one non-Latin letter of the names is spelled with its Latin twin in C++.
std::string Ascii(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (static_cast<unsigned char>(s[i]) == 0xD1 && i + 1 < s.size() &&
            static_cast<unsigned char>(s[i + 1]) == 0x81) {
            out += 'c';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string Lower1(const std::string& s) {
    std::string out = s;
    if (!out.empty())
        out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}
std::string Upper1(const std::string& s) {
    std::string out = s;
    if (!out.empty())
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Case-blind, '.' and '_' before letters, the Cyrillic s-like letter just before t, a prefix before its longer names.
std::vector<int> SortKey(const std::string& s) {
    std::vector<int> key;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '.')
            key.push_back(1);
        else if (c == '_')
            key.push_back(2);
        else if (c == 0xD1 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x81) {
            key.push_back(10 + 2 * ('s' - 'a') + 1);
            ++i;
        } else if (std::isalpha(c))
            key.push_back(10 + 2 * (std::tolower(c) - 'a'));
        else
            key.push_back(100 + c);
    }
    return key;
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

struct Ctx;

// One slot of a context: a declared component or a listener component made for one of its events.
struct Slot {
    std::string name;  // as the tables spell it
    std::string fullClassName;
    const Component* component = nullptr;  // the declared component, or the observed one for a listener
    std::string eventKind;                 // for listener slots
    std::string interface;                 // for listener slots
    std::string callback;                  // for listener slots
    bool isFlag = false;
    int index = 0;
};

struct Event {
    std::string system;
    const Component* component;
    std::string kind;
    Slot* listener;
};

struct Ctx {
    std::string name;
    std::vector<const Component*> components;
    std::vector<Slot> slots;
    std::map<std::string, int> slotByName;
    std::vector<Event> events;
    std::vector<const Component*> cleanups;
};

class Generator {
public:
    Generator(const Model& model, std::string outDir) : model_(model), out_(std::move(outDir)) {}

    void Run() {
        Check();
        for (const std::string& name : kContextOrder)
            BuildContext(name);
        std::filesystem::create_directories(out_ + "/ecs/generated");
        Write("ecs/generated/components.h", Header());
        Write("ecs/generated/types_json.h", TypesJson());
        for (const Ctx& c : contexts_)
            for (const auto& [part, text] : Tables(c))
                Write("ecs/generated/" + Lower(c.name) + "_" + part + ".cpp", text);
    }

private:
    static std::string Lower(std::string s) {
        for (char& ch : s)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    }

    void Write(const std::string& rel, const std::string& text) {
        const std::string path = out_ + "/" + rel;
        std::ifstream old(path);
        std::stringstream current;
        current << old.rdbuf();
        if (old && current.str() == text)
            return;  // unchanged output keeps its time stamp, so nothing recompiles
        std::ofstream(path) << text;
    }

    // --- checks -------------------------------------------------------------------------------------------------

    void Check() {
        for (const EnumType& e : model_.enums)
            DeclareType(e.name, e.where);
        for (const RecordType& r : model_.records)
            DeclareType(r.name, r.where);
        for (const RecordType& r : model_.records)
            for (const Field& f : r.fields)
                CheckType(f.type, r.where);
        std::set<std::pair<std::string, std::string>> inContext;
        for (const Component& c : model_.components) {
            for (const std::string& ctx : c.contexts)
                if (!inContext.insert({ctx, c.name}).second)
                    throw DeclarationError(c.where, c.name + " is declared twice in the " + ctx + " context");
            for (const Field& f : c.fields) {
                CheckType(f.type, c.where);
                if (kKeywords.count(f.name) || f.name == c.name)
                    throw DeclarationError(c.where, "field name \"" + f.name + "\" cannot be used in C++");
            }
            if (!c.saved.empty() && c.fields.size() != 1)
                throw DeclarationError(c.where, "a saved component has exactly one field");
        }
        // Two different classes with one name: their records live in their context's namespace.
        std::map<std::string, std::set<std::string>> classes;
        for (const Component& c : model_.components)
            classes[c.name].insert(c.fullClassName);
        // The Game context's class keeps the plain name; the others go into the namespace of their first context.
        std::set<std::string> taken;
        for (Component& c : model_.components) {
            if (classes[c.name].size() < 2 ||
                std::find(c.contexts.begin(), c.contexts.end(), "Game") != c.contexts.end())
                continue;
            c.recordNamespace = Lower(c.contexts[0]);
            if (!taken.insert(c.recordNamespace + "::" + c.name).second)
                throw DeclarationError(c.where, c.name + " names two classes in the " + c.contexts[0] + " context");
        }
    }

    void DeclareType(const std::string& name, const Where& where) {
        if (!types_.insert(name).second)
            throw DeclarationError(where, "type " + name + " is declared twice");
    }

    // Splits "a<b,c<d>>" into head "a" and the top-level arguments.
    static std::pair<std::string, std::vector<std::string>> Parts(const std::string& type) {
        const auto lt = type.find('<');
        if (lt == std::string::npos)
            return {type, {}};
        std::vector<std::string> args;
        int depth = 0;
        std::string cur;
        for (std::size_t i = lt + 1; i + 1 < type.size(); ++i) {
            const char c = type[i];
            if (c == '<')
                ++depth;
            if (c == '>')
                --depth;
            if (c == ',' && depth == 0) {
                args.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        args.push_back(cur);
        return {type.substr(0, lt), args};
    }

    void CheckType(const std::string& type, const Where& where) const {
        if (type.empty() || type.back() == '<' || (type.find('<') != std::string::npos && type.back() != '>'))
            throw DeclarationError(where, "malformed type \"" + type + "\"");
        auto [head, args] = Parts(type);
        static const std::set<std::string> scalars = {"int", "float", "bool", "double", "string", "Curve", "DateTime"};
        if (args.empty()) {
            if (scalars.count(head) || kValueTypes.count(head) || types_.count(head))
                return;
            throw DeclarationError(where, "unknown type \"" + type + "\"");
        }
        if (head == "ref" && args.size() == 1 && args[0].find('<') == std::string::npos)
            return;
        if (head == "ObjectPool" && args.size() == 1)
            return;
        if ((head == "list" && args.size() == 1) || ((head == "map" || head == "pair") && args.size() == 2)) {
            for (const std::string& a : args)
                CheckType(a, where);
            return;
        }
        throw DeclarationError(where, "unknown type \"" + type + "\"");
    }

    // --- C++ spelling of types ----------------------------------------------------------------------------------

    std::string Cpp(const std::string& type) {
        auto [head, args] = Parts(type);
        if (args.empty()) {
            if (head == "int" || head == "float" || head == "bool" || head == "double")
                return head;
            if (head == "string")
                return "std::string";
            if (head == "Curve" || head == "DateTime" || kValueTypes.count(head))
                return "engine::" + head;
            return "::" + head;
        }
        if (head == "ref") {
            const std::string& t = args[0];
            if (t == "GameEntity" || t == "MetaEntity" || t == "UiEntity")
                return "::" + t;
            if (kServices.count(t)) {
                forwardClasses_.insert(t);
                return "std::shared_ptr<::" + t + ">";
            }
            if (kEngineTypes.count(t)) {
                engineClasses_.insert(t);
                return "engine::Ref<" + kEngineTypes.at(t) + "::" + t + ">";
            }
            forwardClasses_.insert(t);
            return "engine::Ref<::" + t + ">";
        }
        if (head == "ObjectPool") {
            forwardClasses_.insert(args[0]);
            return "std::shared_ptr<::ObjectPool<::" + args[0] + ">>";
        }
        if (head == "list")
            return "std::vector<" + Cpp(args[0]) + ">";
        if (head == "map")
            return "std::map<" + Cpp(args[0]) + ", " + Cpp(args[1]) + ">";
        return "std::pair<" + Cpp(args[0]) + ", " + Cpp(args[1]) + ">";
    }

    static bool Scalar(const std::string& type) {
        return type == "int" || type == "float" || type == "bool" || type == "double";
    }
    bool IsEnum(const std::string& type) const {
        return std::any_of(model_.enums.begin(), model_.enums.end(), [&](const EnumType& e) { return e.name == type; });
    }
    std::string Param(const std::string& type) {
        const std::string cpp = Cpp(type);
        return Scalar(type) || IsEnum(type) ? cpp : "const " + cpp + "&";
    }
    std::string Initializer(const Field& f) {
        if (!f.defaultValue.empty())
            return f.defaultValue == "{}" ? "{}" : " = " + f.defaultValue;
        if (f.type == "int" || f.type == "double")
            return " = 0";
        if (f.type == "float")
            return " = 0.0f";
        if (f.type == "bool")
            return " = false";
        if (IsEnum(f.type))
            return "{}";
        return "";
    }

    // --- contexts -----------------------------------------------------------------------------------------------

    bool SharedName(const Component& c) const {
        int count = 0;
        for (const Component& other : model_.components)
            if (other.name == c.name)
                count += static_cast<int>(other.contexts.size());
        return count > 1;
    }

    void BuildContext(const std::string& name) {
        contexts_.push_back({name, {}, {}, {}, {}, {}});
        Ctx& ctx = contexts_.back();
        for (const Component& c : model_.components)
            if (std::find(c.contexts.begin(), c.contexts.end(), name) != c.contexts.end())
                ctx.components.push_back(&c);
        std::vector<Slot> slots;
        struct PendingEvent {
            const Component* c;
            std::string kind;
            std::string system;
            std::string listener;
        };
        std::vector<PendingEvent> events;
        for (const Component* c : ctx.components) {
            slots.push_back({c->name, c->fullClassName, c, "", "", "", c->isFlag, 0});
            const std::string pre = SharedName(*c) ? name : "";
            for (const std::string& kind : c->events) {
                std::string listener, system, callback;
                if (kind == "added") {
                    listener = pre + c->name + "Listener";
                    system = pre + c->name + "EventSystem";
                    callback = "On" + c->name;
                } else if (kind == "removed") {
                    listener = pre + c->name + "RemovedListener";
                    system = pre + c->name + "RemovedEventSystem";
                    callback = "On" + c->name + "Removed";
                } else {
                    listener = "Any" + c->name + "Listener";
                    system = "Any" + c->name + "EventSystem";
                    callback = "OnAny" + c->name;
                }
                slots.push_back({listener, listener + "Component", c, kind, "I" + listener, callback, false, 0});
                events.push_back({c, kind, system, listener});
            }
        }
        std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
            return SortKey(a.fullClassName) < SortKey(b.fullClassName);
        });
        std::vector<std::string> names;
        for (const Slot& s : slots)
            names.push_back(s.name);
        Apply("slot", name, names);
        std::map<std::string, Slot> byName;
        for (Slot& s : slots)
            byName[s.name] = s;
        for (std::size_t i = 0; i < names.size(); ++i) {
            Slot s = byName[names[i]];
            s.index = static_cast<int>(i);
            ctx.slotByName[s.name] = static_cast<int>(i);
            ctx.slots.push_back(s);
        }
        std::stable_sort(events.begin(), events.end(), [](const PendingEvent& a, const PendingEvent& b) {
            const auto ka = SortKey(a.c->name), kb = SortKey(b.c->name);
            if (ka != kb)
                return ka < kb;
            return (a.kind == "removed") < (b.kind == "removed");
        });
        std::vector<std::string> systems;
        std::map<std::string, PendingEvent> bySystem;
        for (const PendingEvent& e : events) {
            systems.push_back(e.system);
            bySystem.emplace(e.system, e);
        }
        Apply("event", name, systems);
        for (const std::string& s : systems) {
            const PendingEvent& e = bySystem.at(s);
            ctx.events.push_back({s, e.c, e.kind, &ctx.slots[static_cast<std::size_t>(ctx.slotByName.at(e.listener))]});
        }
        // Cleanup: the listed order first, then every other cleaned component in slot order.
        std::set<const Component*> listed;
        auto order = model_.cleanupOrder.find(name);
        if (order != model_.cleanupOrder.end()) {
            for (const std::string& n : order->second.second) {
                auto it = ctx.slotByName.find(n);
                const Component* c = it == ctx.slotByName.end() ? nullptr : ctx.slots[it->second].component;
                if (c == nullptr || !ctx.slots[it->second].eventKind.empty() || c->cleanup.empty())
                    throw DeclarationError(order->second.first, n + " is not a cleaned component of " + name);
                if (!listed.insert(c).second)
                    throw DeclarationError(order->second.first, n + " is listed twice");
                ctx.cleanups.push_back(c);
            }
        }
        for (const Slot& s : ctx.slots)
            if (s.eventKind.empty() && !s.component->cleanup.empty() && !listed.count(s.component))
                ctx.cleanups.push_back(s.component);
    }

    void Apply(const std::string& kind, const std::string& context, std::vector<std::string>& names) {
        for (const OrderMove& m : model_.moves) {
            if (m.kind != kind || m.context != context)
                continue;
            auto it = std::find(names.begin(), names.end(), m.name);
            if (it == names.end())
                throw DeclarationError(m.where, "no " + kind + " " + m.name + " in " + context);
            names.erase(it);
            auto at = names.begin();
            if (!m.anchor.empty()) {
                at = std::find(names.begin(), names.end(), m.anchor);
                if (at == names.end())
                    throw DeclarationError(m.where, "no " + kind + " " + m.anchor + " in " + context);
                ++at;
            }
            names.insert(at, m.name);
        }
    }

    // --- naming -------------------------------------------------------------------------------------------------

    static std::string Record(const Component& c) {
        return "ecs::" + (c.recordNamespace.empty() ? "" : c.recordNamespace + "::") + Ascii(c.name);
    }
    std::string RecordOf(const Slot& s) const {
        return s.eventKind.empty() ? Record(*s.component) : "engine::ecs::ListenerRecord";
    }
    static std::string Base(const std::string& name) { return Lower1(Ascii(name)); }
    static std::string FlagProperty(const Component& c) {
        return c.prefix.empty() ? Ascii(c.name) : c.prefix + Ascii(c.name);
    }

    // --- the header ---------------------------------------------------------------------------------------------

    std::string Header() {
        std::ostringstream records, interfaces;
        // Records of every component, once each even when it lives in several contexts.
        std::set<std::string> done;
        std::map<std::string, std::vector<std::string>> nested;
        std::map<std::string, std::vector<std::string>> forwardRecords;
        for (const Component& c : model_.components) {
            if (c.isFlag || !done.insert(Record(c)).second)
                continue;
            std::ostringstream r;
            if (!c.meaning.empty())
                r << "// " << c.meaning << "\n";
            r << "struct " << Ascii(c.name) << " {\n";
            for (const Field& f : c.fields)
                r << "    " << Cpp(f.type) << " " << f.name << Initializer(f) << ";\n";
            r << "};\n";
            nested[c.recordNamespace].push_back(r.str());
            forwardRecords[c.recordNamespace].push_back(Ascii(c.name));
        }
        for (const Ctx& ctx : contexts_)
            for (const Slot& s : ctx.slots) {
                if (s.eventKind.empty())
                    continue;
                const Component& c = *s.component;
                interfaces << "class " << s.interface << " {\npublic:\n    virtual ~"
                           << s.interface << "() = default;\n    virtual void " << Ascii(s.callback) << "(" << ctx.name
                           << "Entity entity";
                if (s.eventKind != "removed")
                    for (const Field& f : c.fields)
                        interfaces << ", " << Param(f.type) << " " << Lower1(f.name);
                interfaces << ") = 0;\n};\n";
            }
        std::ostringstream h;
        h << "#pragma once\n// Generated from the component declarations; do not edit.\n\n"
          << "#include <map>\n#include <memory>\n#include <string>\n#include <utility>\n#include <vector>\n\n"
          << "#include \"engine/core/curve.h\"\n#include \"engine/core/date_time.h\"\n#include "
             "\"engine/core/geometry.h\"\n"
          << "#include \"engine/core/object.h\"\n#include \"engine/scene/field_binder.h\"\n"
          << "#include \"engine/ecs/entity.h\"\n#include "
             "\"engine/ecs/listeners.h\"\n"
          << "#include \"engine/ecs/matcher.h\"\n#include \"engine/ecs/systems.h\"\n#include "
             "\"engine/ecs/tables.h\"\n\n";
        // Game enums and records.
        // Game records hold no entity handle, so they come before the handles that take them.
        std::ostringstream gameRecords;
        for (const RecordType& r : model_.records) {
            gameRecords << "struct " << r.name << " {\n";
            for (const Field& f : r.fields)
                gameRecords << "    " << Cpp(f.type) << " " << f.name << Initializer(f) << ";\n";
            gameRecords << "    bool operator==(const " << r.name << "&) const = default;\n";
            // Records of plain fields can also be written in configs and scenes.
            const bool bindable = std::none_of(r.fields.begin(), r.fields.end(), [](const Field& f) {
                return f.type.find("pair<") != std::string::npos || f.type.find("map<") != std::string::npos ||
                       f.type.find("ref<") != std::string::npos;
            });
            if (bindable) {
                gameRecords << "    void Bind(engine::FieldBinder& b) {\n";
                for (const Field& f : r.fields)
                    gameRecords << "        b.Field(\"" << f.name << "\", " << f.name << ");\n";
                gameRecords << "    }\n";
            }
            gameRecords << "};\n";
        }
        std::ostringstream types;
        for (const EnumType& e : model_.enums) {
            types << "enum class " << e.name << " : int {";
            for (std::size_t i = 0; i < e.members.size(); ++i)
                types << (i ? ", " : " ") << e.members[i].first << " = " << e.members[i].second;
            types << " };\n";
            // Every game enum can be named in scenes and configs by its members' names.
            types << "inline std::span<const engine::EnumName> EnumNames(" << e.name << ") {\n"
                  << "    static constexpr engine::EnumName names[] = {";
            for (std::size_t i = 0; i < e.members.size(); ++i)
                types << (i ? ", " : "") << "{\"" << e.members[i].first << "\", " << e.members[i].second << "}";
            types << "};\n    return names;\n}\n";
        }
        std::string body = BodyEntities();
        std::string recs;
        for (auto& [ns, list] : nested) {
            recs += ns.empty() ? "namespace ecs {\n" : "namespace ecs::" + ns + " {\n";
            for (const std::string& r : list)
                recs += r;
            recs += "}  // namespace ecs" + (ns.empty() ? std::string() : "::" + ns) + "\n\n";
        }
        for (const std::string& t : engineClasses_)
            h << "namespace " << kEngineTypes.at(t) << " {\nclass " << t << ";\n}\n";
        h << "\ntemplate <class T>\nclass ObjectPool;\n";
        for (const std::string& t : forwardClasses_)
            h << "class " << t << ";\n";
        h << "\n" << types.str() << "\n" << gameRecords.str() << "\n";
        for (const Ctx& c : contexts_)
            h << "class " << c.name << "Entity;\nclass " << c.name << "Context;\n";
        for (const Ctx& c : contexts_)
            for (const Slot& s : c.slots)
                if (!s.eventKind.empty())
                    h << "class " << s.interface << ";\n";
        for (auto& [ns, names] : forwardRecords)
            for (const std::string& n : names)
                h << "namespace ecs" << (ns.empty() ? "" : "::" + ns) << " {\nstruct " << n << ";\n}\n";
        h << "\n" << body;
        h << interfaces.str() << "\n" << recs << BodyInline() << ContextClasses();
        return h.str();
    }

    std::string BodyEntities() {
        std::ostringstream o;
        for (const Ctx& ctx : contexts_) {
            const std::string E = ctx.name + "Entity";
            o << "struct " << ctx.name << "ComponentsLookup {\n";
            for (const Slot& s : ctx.slots)
                o << "    static constexpr int " << Ascii(s.name) << " = " << s.index << ";\n";
            o << "    static constexpr int TotalComponents = " << ctx.slots.size() << ";\n};\n\n";
            o << "struct " << ctx.name << "Matcher {\n";
            for (const Slot& s : ctx.slots)
                o << "    static constexpr engine::ecs::SlotMatcher " << Ascii(s.name) << "{" << s.index << "};\n";
            o << "    static engine::ecs::Matcher AllOf(std::initializer_list<engine::ecs::Matcher> m) {\n"
              << "        return engine::ecs::Matcher::MakeAllOf(m);\n    }\n"
              << "    static engine::ecs::Matcher AnyOf(std::initializer_list<engine::ecs::Matcher> m) {\n"
              << "        return engine::ecs::Matcher::MakeAnyOf(m);\n    }\n};\n\n";
            o << "class " << E << " : public engine::ecs::EntityBase {\npublic:\n    using ContextType = " << ctx.name
              << "Context;\n    " << E << "() = default;\n    " << E << "(" << ctx.name
              << "Context& context, engine::ecs::EntityId id);\n\n";
            std::set<std::string> members;
            auto member = [&](const std::string& n, const Slot& s) {
                if (!members.insert(n).second)
                    throw DeclarationError(s.component->where, "accessor " + n + " of " + s.name + " clashes in " + E);
            };
            for (const Slot& s : ctx.slots) {
                const std::string S = ctx.name + "ComponentsLookup::" + Ascii(s.name);
                if (s.isFlag) {
                    const std::string p = FlagProperty(*s.component);
                    member(p, s);
                    o << "    bool " << p << "() const { return HasSlot(" << S << "); }\n    void " << p
                      << "(bool value) const { SetFlagSlot(" << S << ", value); }\n";
                    continue;
                }
                const std::string b = Base(s.name), R = RecordOf(s), N = Ascii(s.name);
                member(b, s);
                member("has" + N, s);
                o << "    const " << R << "& " << b << "() const { return *static_cast<const " << R << "*>(GetSlot("
                  << S << ")); }\n    bool has" << N << "() const { return HasSlot(" << S << "); }\n    void Add" << N
                  << "(" << Params(s) << ") const;\n    void Replace" << N << "(" << Params(s)
                  << ") const;\n    void Remove" << N << "() const { RemoveSlot(" << S << "); }\n";
                if (EditedField(s) != nullptr) {
                    member("Edit" + N, s);
                    // Declared here and defined after the records (BodyInline), as its body reads the record.
                    o << "    template <class Edit>\n    void Edit" << N << "(Edit&& edit) const;\n";
                }
                if (!s.eventKind.empty())
                    o << "    void Add" << N << "(::" << s.interface << "& listener) const;\n    void Remove" << N
                      << "(::" << s.interface << "& listener, bool removeComponentWhenEmpty) const;\n";
            }
            o << "};\nusing " << ctx.name << "Entities = engine::ecs::EntitySpan<" << E << ">;\n\n";
        }
        return o.str();
    }

    // The one field of a component that is a list or a map, which Edit<Name> edits through a copy that is then put
    // back with a replace, so every listener and group hears the edit; there is no other way to change it in place.
    // Null for every other component.
    static const Field* EditedField(const Slot& s) {
        if (!s.eventKind.empty() || s.component->fields.size() != 1)
            return nullptr;
        const Field& f = s.component->fields[0];
        const std::string head = f.type.substr(0, f.type.find('<'));
        return head == "list" || head == "map" ? &f : nullptr;
    }

    std::vector<Field> FieldsOf(const Slot& s) const {
        if (!s.eventKind.empty())
            return {{"value", "", ""}};
        return s.component->fields;
    }
    std::string Params(const Slot& s) {
        std::string out;
        for (const Field& f : FieldsOf(s)) {
            if (!out.empty())
                out += ", ";
            out += (s.eventKind.empty() ? Cpp(f.type) : std::string("engine::ecs::ListenerList")) + " new" +
                   Upper1(f.name);
        }
        return out;
    }

    std::string BodyInline() {
        std::ostringstream o;
        for (const Ctx& ctx : contexts_) {
            const std::string E = ctx.name + "Entity";
            for (const Slot& s : ctx.slots) {
                if (s.isFlag)
                    continue;
                const std::string S = ctx.name + "ComponentsLookup::" + Ascii(s.name), R = RecordOf(s),
                                  N = Ascii(s.name);
                for (const bool add : {true, false}) {
                    // A replace writes the held record in place where it can (EntityBase::BeginReplace).
                    o << "inline void " << E << "::" << (add ? "Add" : "Replace") << N << "(" << Params(s)
                      << ") const {\n";
                    if (add)
                        o << "    auto* r = static_cast<" << R << "*>(BeginWrite(" << S << "));\n";
                    else
                        o << "    const ReplaceWrite w = BeginReplace(" << S << ");\n    auto* r = static_cast<" << R
                          << "*>(w.record);\n";
                    for (const Field& f : FieldsOf(s))
                        o << "    r->" << f.name << " = std::move(new" << Upper1(f.name) << ");\n";
                    o << "    Commit" << (add ? "Add" : "Replace") << "(" << S << ", " << (add ? "r" : "w")
                      << ");\n}\n";
                }
                if (const Field* f = EditedField(s)) {
                    o << "template <class Edit>\ninline void " << E << "::Edit" << N
                      << "(Edit&& edit) const {\n    auto " << f->name << " = " << Base(s.name) << "()." << f->name
                      << ";\n    edit(" << f->name << ");\n    Replace" << N << "(std::move(" << f->name << "));\n}\n";
                }
                if (!s.eventKind.empty()) {
                    o << "inline void " << E << "::Add" << N << "(::" << s.interface << "& listener) const {\n"
                      << "    AddListener(" << S << ", engine::ecs::MakeListener(listener));\n}\n";
                    o << "inline void " << E << "::Remove" << N << "(::"
                      << s.interface << "& listener, bool removeComponentWhenEmpty) const {\n    RemoveListener(" << S
                      << ", &listener, removeComponentWhenEmpty);\n}\n";
                }
            }
        }
        return o.str();
    }

    std::string ContextClasses() {
        std::ostringstream o;
        for (const Ctx& ctx : contexts_) {
            const std::string E = ctx.name + "Entity", C = ctx.name + "Context";
            o << "const engine::ecs::ContextInfo& " << ctx.name << "ContextInfo();\n"
              << "std::span<const engine::ecs::EventRow> " << ctx.name << "EventRows();\n"
              << "std::span<const engine::ecs::CleanupRow> " << ctx.name << "CleanupRows();\n\n";
            o << "class " << C << " : public engine::ecs::Context {\npublic:\n    " << C << "() : Context(" << ctx.name
              << "ContextInfo()) {}\n    " << E << " CreateEntity() { return {*this, Context::CreateEntity()}; }\n"
              << "    " << E << " Wrap(engine::ecs::EntityId id) { return {*this, id}; }\n"
              << "    // A group's members are walked with engine::ecs::Members (engine/ecs/members.h).\n";
            for (const Slot& s : ctx.slots) {
                if (!s.eventKind.empty() || !s.component->unique)
                    continue;
                const Component& c = *s.component;
                const std::string S = ctx.name + "ComponentsLookup::" + Ascii(s.name), b = Base(s.name),
                                  N = Ascii(s.name);
                o << "    " << E << " " << b << "Entity() { return {*this, SingleEntity(" << S << ")}; }\n";
                if (c.isFlag) {
                    const std::string p = FlagProperty(c);
                    o << "    bool " << p << "() { return !SingleEntity(" << S << ").null(); }\n    void " << p
                      << "(bool value) {\n        const auto holder = SingleEntity(" << S
                      << ");\n        if (holder.null() == !value)\n            return;\n        if (value)\n"
                      << "            CreateEntity()." << p
                      << "(true);\n        else\n            DestroyEntity(holder);\n    }\n";
                    continue;
                }
                std::string args, names;
                for (const Field& f : c.fields) {
                    args += (args.empty() ? "" : ", ") + Cpp(f.type) + " new" + Upper1(f.name);
                    names += (names.empty() ? "" : ", ") + std::string("std::move(new") + Upper1(f.name) + ")";
                }
                const std::string message = "Could not set " + c.name + "!";
                o << "    bool has" << N << "() { return !SingleEntity(" << S << ").null(); }\n"
                  << "    const " << Record(c) << "& " << b << "() { return " << b << "Holder()." << b << "(); }\n"
                  << "    " << E << " Set" << N << "(" << args << ") {\n        if (has" << N
                  << "())\n            throw engine::ecs::UniqueComponentError(\"" << Escape(message)
                  << "\\n\" + std::string(name()) + \""
                  << Escape(" already has an entity with " + c.fullClassName + "!") << "\\n"
                  << Escape("You should check if the context already has a " + b +
                            "Entity before setting it or use context.Replace" + c.name + "().")
                  << "\");\n        auto e = CreateEntity();\n        e.Add" << N << "(" << names
                  << ");\n        return e;\n    }\n"
                  << "    void Replace" << N << "(" << args << ") {\n        const auto holder = " << b
                  << "Entity();\n        if (holder.null())\n            Set" << N << "(" << names
                  << ");\n        else\n            holder.Replace" << N << "(" << names << ");\n    }\n"
                  << "    void Remove" << N << "() { DestroyEntity(" << b << "Holder().id()); }\n"
                  << "    " << E << " " << b << "Holder() {\n        const auto holder = " << b
                  << "Entity();\n        if (holder.null())\n            ThrowMissing(holder.id(), " << S
                  << ", \"read the unique\");\n        return holder;\n    }\n";
            }
            o << "};\n\n";
            o << "inline " << E << "::" << E << "(" << C
              << "& context, engine::ecs::EntityId id) : EntityBase(context, id) {}\n\n";
            o << "// The context's event systems, run as one table.\nclass " << ctx.name
              << "EventSystems : public engine::ecs::Feature {\npublic:\n    explicit " << ctx.name << "EventSystems("
              << C << "& context) { Add<engine::ecs::EventTable>(context, " << ctx.name << "EventRows()); }\n};\n\n";
            o << "// The context's cleanup systems, run as one table.\nclass " << ctx.name
              << "CleanupSystems : public engine::ecs::Feature {\npublic:\n    explicit " << ctx.name
              << "CleanupSystems(" << C << "& context) { Add<engine::ecs::CleanupTable>(context, " << ctx.name
              << "CleanupRows()); }\n};\n\n";
        }
        return o.str();
    }

    // --- per-context tables -------------------------------------------------------------------------------------

    // Three files a context, so the largest context builds in parallel: slots, event and cleanup rows, saving.
    std::map<std::string, std::string> Tables(const Ctx& ctx) {
        std::map<std::string, std::string> files;
        std::ostringstream o;
        const std::string E = ctx.name + "Entity", C = ctx.name + "Context";
        const std::string opening =
            "// Generated from the component declarations; do not edit.\n#include \"ecs/generated/components.h\"\n";
        o << opening << "\nnamespace {\n\n";
        o << "const engine::ecs::SlotInfo kSlots[] = {\n";
        for (const Slot& s : ctx.slots) {
            const std::string R = RecordOf(s);
            o << "    {\"" << Escape(s.name) << "\", \"" << Escape(s.fullClassName) << "\", "
              << (s.isFlag ? "true" : "false") << ", ";
            if (s.isFlag)
                o << "nullptr, nullptr},\n";
            else
                o << "[]() -> void* { return new " << R << "(); }, [](void* p) { delete static_cast<" << R
                  << "*>(p); }},\n";
        }
        if (ctx.slots.empty())
            o << "    {\"\", \"\", true, nullptr, nullptr},\n";
        o << "};\n\nconst engine::ecs::ContextInfo kInfo{\"" << ctx.name << "\", kSlots, " << ctx.slots.size()
          << "};\n\n}  // namespace\n\nconst engine::ecs::ContextInfo& " << ctx.name
          << "ContextInfo() { return kInfo; }\n";
        files["slots"] = o.str();
        o.str("");
        o << opening << "\nnamespace {\n\n";
        for (const Event& ev : ctx.events) {
            const Component& c = *ev.component;
            const std::string fn = "Fire" + Ascii(ev.system);
            const std::string L = ev.listener->interface;
            o << "int " << fn << "(engine::ecs::Context& c, engine::ecs::EntityId id, engine::ecs::EventScratch& s) {\n"
              << "    " << E << " e(static_cast<" << C << "&>(c), id);\n    int calls = 0;\n";
            std::string args = "e";
            if (ev.kind != "removed" && !c.isFlag) {
                o << "    const " << Record(c) << " r = e." << Base(c.name) << "();\n";
                for (const Field& f : c.fields)
                    args += ", r." + f.name;
            }
            if (ev.kind == "any") {
                o << "    c.SlotGroup(" << ev.listener->index << ").Snapshot(s.holders);\n"
                  << "    for (auto h : s.holders) {\n        " << E << " holder(static_cast<" << C << "&>(c), h);\n"
                  << "        if (!holder.has" << Ascii(ev.listener->name) << "())\n            continue;\n"
                  << "        s.listeners = holder." << Base(ev.listener->name) << "().value;\n"
                  << "        for (const auto& l : s.listeners)\n            if (auto* p = engine::ecs::LiveListener<::"
                  << L << ">(l)) {\n                p->" << Ascii(ev.listener->callback) << "(" << args
                  << ");\n                ++calls;\n            }\n    }\n    return calls;\n}\n";
            } else {
                // A lone listener, the usual case, is called straight from the list: nothing reads the list after
                // the call, so the listener may still register or unregister in it. Several are called from a copy.
                o << "    const engine::ecs::ListenerList& live = e." << Base(ev.listener->name) << "().value;\n"
                  << "    if (live.size() == 1) {\n        auto* p = engine::ecs::LiveListener<::" << L
                  << ">(live.front());\n        if (p == nullptr)\n            return 0;\n        p->"
                  << Ascii(ev.listener->callback) << "(" << args << ");\n        return 1;\n    }\n"
                  << "    s.listeners = live;\n"
                  << "    for (const auto& l : s.listeners)\n        if (auto* p = engine::ecs::LiveListener<::" << L
                  << ">(l)) {\n            p->" << Ascii(ev.listener->callback) << "(" << args
                  << ");\n            ++calls;\n        }\n    return calls;\n}\n";
            }
        }
        o << "\nconst engine::ecs::EventRow kEvents[] = {\n";
        for (const Event& ev : ctx.events) {
            const int slot = ctx.slotByName.at(ev.component->name);
            o << "    {\"" << Escape(ev.system) << "\", " << slot << ", " << ev.listener->index
              << ", engine::ecs::EventKind::"
              << (ev.kind == "added"     ? "Added"
                  : ev.kind == "removed" ? "Removed"
                                         : "Any")
              << ", Fire" << Ascii(ev.system) << "},\n";
        }
        if (ctx.events.empty())
            o << "    {\"\", 0, 0, engine::ecs::EventKind::Added, nullptr},\n";
        o << "};\n\nconst engine::ecs::CleanupRow kCleanups[] = {\n";
        for (const Component* c : ctx.cleanups) {
            const bool destroy = c->cleanup == "destroy";
            o << "    {\"" << (destroy ? "Destroy" : "Remove") << Escape(c->name) << ctx.name << "System\", "
              << ctx.slotByName.at(c->name) << ", " << (destroy ? "true" : "false") << "},\n";
        }
        if (ctx.cleanups.empty())
            o << "    {\"\", 0, false},\n";
        o << "};\n\n}  // namespace\n\nstd::span<const engine::ecs::EventRow> " << ctx.name
          << "EventRows() { return {kEvents, " << ctx.events.size() << "}; }\nstd::span<const engine::ecs::CleanupRow> "
          << ctx.name << "CleanupRows() { return {kCleanups, " << ctx.cleanups.size() << "}; }\n";
        files["events"] = o.str();
        o.str("");
        o << opening << "#include \"ecs/generated/types_json.h\"\n\nnamespace {\n\n";
        // Saving: one row a saved component, reading and writing its value in its saved form.
        std::ostringstream rows;
        for (const Slot& s : ctx.slots) {
            if (!s.eventKind.empty() || s.component->saved.empty())
                continue;
            const Component& c = *s.component;
            const Field& f = c.fields[0];
            const std::string fn = "Save" + Ascii(c.name);
            o << "void Get" << fn
              << "(const engine::ecs::Context& c, engine::ecs::EntityId id, ecs::SavedValue& out) {\n"
              << "    ecs::WriteSaved(ecs::SavedForm::" << FormName(c.saved, c.where) << ", static_cast<const "
              << Record(c) << "*>(c.Get(id, " << s.index << "))->" << f.name << ", out);\n}\n"
              << "void Set" << fn
              << "(engine::ecs::Context& c, engine::ecs::EntityId id, const ecs::SavedValue& in) {\n"
              << "    auto* r = static_cast<" << Record(c) << "*>(c.Acquire(id, " << s.index << "));\n"
              << "    try {\n        ecs::ReadSaved(ecs::SavedForm::" << FormName(c.saved, c.where) << ", in, r->"
              << f.name << ");\n    } catch (...) {\n        c.Release(" << s.index << ", r);\n        throw;\n    }\n"
              << "    c.CommitReplace(id, " << s.index << ", r);\n}\n";
            rows << "    {" << s.index << ", \"" << Escape(s.fullClassName)
                 << "\", ecs::SavedForm::" << FormName(c.saved, c.where) << ", Get" << fn << ", Set" << fn << "},\n";
        }
        o << "\nconst ecs::SaveSlot kSaves[] = {\n"
          << rows.str() << "    {-1, \"\", ecs::SavedForm::Int, nullptr, nullptr},\n};\n\n";
        PlainValueRows(ctx, o);
        o << "}  // namespace\n\nnamespace ecs {\nstd::span<const SaveSlot> " << ctx.name
          << "SaveSlots() { return {kSaves, std::size(kSaves) - 1}; }\nstd::span<const ValueSlot> " << ctx.name
          << "ValueSlots() { return {kValues, std::size(kValues) - 1}; }\n}  // namespace ecs\n";
        files["saves"] = o.str();
        return files;
    }

    // Plain values: numbers, truth values, texts, enums, vectors and the records and lists made of them. References
    // and curves are left out, so a dump or a state hash never shows an address or a shared asset.
    bool Plain(const std::string& type) const {
        auto [head, args] = Parts(type);
        if (args.empty())
            return head != "Curve" && (Scalar(head) || head == "string" || head == "DateTime" ||
                                       kValueTypes.count(head) || types_.count(head));
        if (head == "list")
            return Plain(args[0]);
        if (head == "pair")
            return Plain(args[0]) && Plain(args[1]);
        if (head == "map")
            return IsEnum(args[0]) && Plain(args[1]);
        return false;
    }

    // One row a data component: writes its plain fields as an object in declaration order.
    void PlainValueRows(const Ctx& ctx, std::ostringstream& o) {
        std::ostringstream rows;
        for (const Slot& s : ctx.slots) {
            if (!s.eventKind.empty() || s.isFlag)
                continue;
            const Component& c = *s.component;
            const std::string fn = "Values" + Ascii(c.name);
            o << "void " << fn << "(const engine::ecs::Context& c, engine::ecs::EntityId id, ecs::SavedValue& out) {\n"
              << "    [[maybe_unused]] const auto* r = static_cast<const " << Record(c) << "*>(c.Get(id, " << s.index
              << "));\n    out = ecs::SavedValue::object();\n";
            for (const Field& f : c.fields)
                if (Plain(f.type))
                    o << "    ecs::ToJson(out[\"" << f.name << "\"], r->" << f.name << ");\n";
            o << "}\n";
            rows << "    {" << s.index << ", " << fn << "},\n";
        }
        o << "\nconst ecs::ValueSlot kValues[] = {\n" << rows.str() << "    {-1, nullptr},\n};\n\n";
    }

    std::string TypesJson() {
        std::ostringstream d, o;
        o << "#pragma once\n// Generated from the component declarations; do not edit.\n#include <string_view>\n\n"
          << "#include \"ecs/generated/components.h\"\n#include \"ecs/saving/save_slots.h\"\n\nnamespace ecs {\n";
        for (const EnumType& e : model_.enums) {
            o << "inline const char* EnumName(::" << e.name << " v) {\n    switch (v) {\n";
            for (const auto& [m, value] : e.members)
                o << "        case ::" << e.name << "::" << m << ":\n            return \"" << m << "\";\n";
            o << "    }\n    return \"\";\n}\n";
            o << "inline bool EnumFromName(std::string_view n, ::" << e.name << "& v) {\n";
            for (const auto& [m, value] : e.members)
                o << "    if (n == \"" << m << "\") {\n        v = ::" << e.name << "::" << m
                  << ";\n        return true;\n    }\n";
            o << "    return false;\n}\n";
        }
        for (const RecordType& r : model_.records)
            o << "inline void ToJson(SavedValue& j, const ::" << r.name
              << "& v);\ninline void FromJson(const SavedValue& j, ::" << r.name << "& v);\n";
        o << "}  // namespace ecs\n\n#include \"ecs/saving/save_json.h\"\n\nnamespace ecs {\n";
        for (const RecordType& r : model_.records) {
            o << "inline void ToJson(SavedValue& j, const ::" << r.name << "& v) {\n    j = SavedValue::object();\n";
            for (const Field& f : r.fields)
                o << "    ToJson(j[\"" << f.name << "\"], v." << f.name << ");\n";
            o << "}\ninline void FromJson(const SavedValue& j, ::" << r.name << "& v) {\n    if (!j.is_object())\n"
              << "        Unconvertible(j, \"a record\");\n";
            for (const Field& f : r.fields)
                o << "    if (j.contains(\"" << f.name << "\"))\n        FromJson(j[\"" << f.name << "\"], v." << f.name
                  << ");\n";
            o << "}\n";
        }
        o << "}  // namespace ecs\n";
        (void)d;
        return o.str();
    }

    static std::string FormName(const std::string& saved, const Where& where) {
        static const std::map<std::string, std::string> forms = {{"int", "Int"},
                                                                 {"float", "Float"},
                                                                 {"bool", "Bool"},
                                                                 {"string", "Text"},
                                                                 {"double", "Double"},
                                                                 {"datetime", "DateTime"},
                                                                 {"enum", "Enum"},
                                                                 {"records", "Records"},
                                                                 {"json-text", "JsonText"},
                                                                 {"json-texts", "JsonTexts"},
                                                                 {"object", "Object"},
                                                                 {"strings", "Texts"}};
        auto it = forms.find(saved);
        if (it == forms.end())
            throw DeclarationError(where, "unknown saved form \"" + saved + "\"");
        return it->second;
    }

    Model model_;  // a copy of its own, as the checks note each component's record namespace on it
    std::string out_;
    std::set<std::string> types_;
    std::set<std::string> forwardClasses_;
    std::set<std::string> engineClasses_;
    std::vector<Ctx> contexts_;
};

}  // namespace

void Generate(const Model& model, const std::string& outDir) {
    Generator(model, outDir).Run();
}

}  // namespace codegen
