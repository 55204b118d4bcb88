// Reads the declaration files: one declaration a line, '#' starts a comment that runs to the end of the line.
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "model.h"

namespace codegen {

namespace {

// Carriage returns count as blanks too. An all-blank string gives "", and past that check the
// second search must find a character.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits on blanks, keeping a {...} group as one token.
std::vector<std::string> Tokens(const std::string& line, const Where& where) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t j = i;
        if (line[i] == '{') {
            // Depth lets a default such as ={} sit inside the group: its '}' only brings depth
            // from 2 to 1, and the group ends at 0.
            int depth = 0;
            for (; j < line.size(); ++j) {
                if (line[j] == '{')
                    ++depth;
                if (line[j] == '}' && --depth == 0)
                    break;
            }
            if (j == line.size())
                throw DeclarationError(where, "unclosed '{'");
            // The loop stops on the closing brace, so this step takes it into the token. Fields
            // relies on both braces being there.
            ++j;
        } else {
            while (j < line.size() && line[j] != ' ' && line[j] != '\t')
                ++j;
        }
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// An empty piece between two separators is kept, so "Game,,Ui" gives three pieces and the caller's
// check rejects the middle one. A trailing separator adds no piece.
std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by))
        out.push_back(Trim(part));
    return out;
}

// Bytes from 0x80 up pass, which lets UTF-8 names through. The loop variable is unsigned because
// isalnum is undefined for negative values other than EOF.
bool IsIdentifier(const std::string& s) {
    if (s.empty())
        return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c >= 0x80))
            return false;
    return !std::isdigit(static_cast<unsigned char>(s[0]));
}

// Field lists split on ';' at angle depth 0: "{Value: map<A,B>={}; Other: int}".
std::vector<Field> Fields(const std::string& group, const Where& where) {
    std::vector<Field> out;
    // Strips the outer braces, so the caller must pass a whole {...} token.
    const std::string body = group.substr(1, group.size() - 2);
    int depth = 0;
    std::string part;
    std::vector<std::string> parts;
    for (char c : body) {
        if (c == '<')
            ++depth;
        if (c == '>')
            --depth;
        if (c == ';' && depth == 0) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last field has no ';' after it. An empty group or a trailing ';' leaves an empty part
    // here, which fails the colon check below.
    parts.push_back(part);
    for (const std::string& raw : parts) {
        const std::string p = Trim(raw);
        // Only the first colon separates name from type, so a type may itself contain "::".
        const auto colon = p.find(':');
        if (colon == std::string::npos)
            throw DeclarationError(where, "field \"" + p + "\" needs the form name: type");
        Field f;
        f.name = Trim(p.substr(0, colon));
        std::string type = Trim(p.substr(colon + 1));
        // Cuts at the first '=': "map<A,B>={}" becomes type map<A,B> with default {}. Without one,
        // the default stays empty.
        const auto eq = type.find('=');
        if (eq != std::string::npos) {
            f.defaultValue = Trim(type.substr(eq + 1));
            type = Trim(type.substr(0, eq));
        }
        f.type = type;
        if (!IsIdentifier(f.name))
            throw DeclarationError(where, "bad field name \"" + f.name + "\"");
        if (f.type.empty())
            throw DeclarationError(where, "field " + f.name + " has no type");
        out.push_back(f);
    }
    return out;
}

// Both components and order lines are checked against this set, so a new context must be added
// here before any declaration can use it.
const std::set<std::string> kContexts = {"Adv", "Analytic", "Audio", "Game", "Input", "Level", "Meta", "State", "Ui"};

// Expects name, contexts and class name in that order, then an optional field group, then traits
// in any order. The contexts form one token, so their list is written without blanks.
void ReadComponent(const std::vector<std::string>& t, const Where& where, const std::string& meaning, Model& model) {
    if (t.size() < 3)
        throw DeclarationError(where, "a component needs a name, its contexts and its full class name");
    Component c;
    c.where = where;
    c.meaning = meaning;
    c.name = t[0];
    if (!IsIdentifier(c.name))
        throw DeclarationError(where, "bad component name \"" + c.name + "\"");
    c.contexts = Split(t[1], ',');
    for (const std::string& ctx : c.contexts)
        if (!kContexts.count(ctx))
            throw DeclarationError(where, "unknown context \"" + ctx + "\"");
    c.fullClassName = t[2];
    std::size_t i = 3;
    // A field group is accepted only right after the class name; further on it would be read as a
    // trait and rejected. Having fields turns the component from a flag into a value and drops the
    // default "is" prefix.
    if (i < t.size() && t[i][0] == '{') {
        c.fields = Fields(t[i], where);
        c.isFlag = false;
        c.prefix.clear();
        ++i;
    }
    for (; i < t.size(); ++i) {
        const std::string& trait = t[i];
        const auto eq = trait.find('=');
        const std::string key = trait.substr(0, eq);
        // A bare word and an empty value both give "" here, so eq tells them apart: "prefix=" is
        // valid and clears the prefix, while "prefix" alone is an unknown trait.
        const std::string value = eq == std::string::npos ? "" : trait.substr(eq + 1);
        if (key == "unique" && eq == std::string::npos) {
            c.unique = true;
        } else if (key == "prefix" && eq != std::string::npos) {
            if (!c.isFlag)
                throw DeclarationError(where, "only a flag has an accessor prefix");
            c.prefix = value;
        } else if (key == "events" && !value.empty()) {
            c.events = Split(value, ',');
            for (const std::string& e : c.events)
                if (e != "added" && e != "removed" && e != "any")
                    throw DeclarationError(where, "unknown event kind \"" + e + "\"");
        } else if (key == "cleanup" && (value == "destroy" || value == "remove")) {
            c.cleanup = value;
        } else if (key == "saved" && !value.empty()) {
            c.saved = value;
        } else {
            throw DeclarationError(where, "unknown trait \"" + trait + "\"");
        }
    }
    // Added only after every trait has passed, so a rejected line leaves no half-filled component
    // in the model.
    model.components.push_back(std::move(c));
}

void ReadEnum(const std::vector<std::string>& t, const Where& where, Model& model) {
    if (t.size() < 3 || !IsIdentifier(t[1]))
        throw DeclarationError(where, "an enum needs a name and members Name=value");
    EnumType e{where, t[1], {}};
    for (std::size_t i = 2; i < t.size(); ++i) {
        const auto eq = t[i].find('=');
        if (eq == std::string::npos || !IsIdentifier(t[i].substr(0, eq)))
            throw DeclarationError(where, "enum member \"" + t[i] + "\" needs the form Name=value");
        try {
            e.members.emplace_back(t[i].substr(0, eq), std::stoll(t[i].substr(eq + 1)));
        } catch (const std::exception&) {
            // Turns the exceptions stoll throws for non-numeric or out-of-range text into an error
            // that carries the file and line.
            throw DeclarationError(where, "enum member \"" + t[i] + "\" has no whole-number value");
        }
    }
    model.enums.push_back(std::move(e));
}

void ReadRecord(const std::vector<std::string>& t, const Where& where, Model& model) {
    if (t.size() != 3 || !IsIdentifier(t[1]) || t[2][0] != '{')
        throw DeclarationError(where, "a record needs a name and {fields}");
    model.records.push_back({where, t[1], Fields(t[2], where)});
}

void ReadOrder(const std::vector<std::string>& t, const Where& where, Model& model) {
    if (t[0] == "cleanup") {
        if (t.size() < 3 || !kContexts.count(t[1]))
            throw DeclarationError(where, "cleanup needs a context and component names");
        auto& entry = model.cleanupOrder[t[1]];
        // An entry always holds at least one name, because of the size check above, so a non-empty
        // list means an earlier line already set this context.
        if (!entry.second.empty())
            throw DeclarationError(where, "the cleanup order of " + t[1] + " is given twice");
        entry.first = where;
        entry.second.assign(t.begin() + 2, t.end());
        return;
    }
    // The size tests come first, so the later reads of t[1] to t[4] stay in range. "slot Game A
    // after B" has five tokens and anchor B; the "first" form has four and stores an empty anchor.
    const bool first = t.size() == 4 && t[3] == "first";
    const bool after = t.size() == 5 && t[3] == "after";
    if (!(first || after) || !kContexts.count(t[1]))
        throw DeclarationError(where, t[0] + " needs: " + t[0] + " <Context> <Name> after <Name>|first");
    model.moves.push_back({where, t[0], t[1], t[2], after ? t[4] : ""});
}

}  // namespace

// Appends to the model, so several files can be read into the same one. An error leaves the
// declarations from earlier lines in place.
void ReadDeclarations(const std::string& path, Model& model) {
    std::ifstream in(path);
    if (!in)
        throw DeclarationError({path, 0}, "cannot open the file");
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment-only lines are skipped, so reported numbers match the
        // file.
        ++number;
        const Where where{path, number};
        std::string meaning;
        const auto hash = line.find('#');
        // The comment is cut before tokenizing, so a '#' inside a field group also ends the line.
        // Its text is kept as the meaning of a component and ignored for other declarations.
        if (hash != std::string::npos) {
            meaning = Trim(line.substr(hash + 1));
            line = line.substr(0, hash);
        }
        const std::vector<std::string> t = Tokens(line, where);
        if (t.empty())
            continue;
        // These five words are taken as keywords when they come first, so no component can bear
        // one of them as its name.
        if (t[0] == "enum")
            ReadEnum(t, where, model);
        else if (t[0] == "record")
            ReadRecord(t, where, model);
        else if (t[0] == "slot" || t[0] == "event" || t[0] == "cleanup")
            ReadOrder(t, where, model);
        else
            ReadComponent(t, where, meaning, model);
    }
}

}  // namespace codegen
