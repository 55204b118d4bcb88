#pragma once
// The declarations as the generator reads them: components, game enums and records, and the order exceptions.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace codegen {

struct Where {
    std::string file;
    int line = 0;
};

struct Field {
    std::string name;
    std::string type;  // as declared, e.g. list<ref<SceneTransform>>
    std::string defaultValue;
};

struct Component {
    Where where;
    std::string name;
    std::vector<std::string> contexts;
    std::string fullClassName;
    bool isFlag = true;
    std::vector<Field> fields;
    std::string prefix = "is";
    bool unique = false;
    std::vector<std::string> events;  // added, removed, any
    std::string cleanup;              // destroy, remove or empty
    std::string saved;                // saved form or empty
    std::string meaning;
    std::string recordNamespace;  // set when two different classes share the name
};

struct EnumType {
    Where where;
    std::string name;
    std::vector<std::pair<std::string, long long>> members;
};

struct RecordType {
    Where where;
    std::string name;
    std::vector<Field> fields;
};

struct OrderMove {
    Where where;
    std::string kind;  // slot or event
    std::string context;
    std::string name;
    std::string anchor;  // empty: first
};

struct Model {
    std::vector<Component> components;
    std::vector<EnumType> enums;
    std::vector<RecordType> records;
    std::vector<OrderMove> moves;
    std::map<std::string, std::pair<Where, std::vector<std::string>>> cleanupOrder;  // by context
};

// Reading stops at the first malformed line with "file:line: message".
class DeclarationError : public std::runtime_error {
public:
    DeclarationError(const Where& where, const std::string& message)
        : std::runtime_error(where.file + ":" + std::to_string(where.line) + ": " + message) {}
};

void ReadDeclarations(const std::string& path, Model& model);

}  // namespace codegen
