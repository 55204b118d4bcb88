#pragma once
// Checks that a list holds given rows in a given order, with anything else allowed between them.

#include <string>
#include <vector>

namespace list_order {

// Where the rows stop following the list: the first row not found after the one before it, or empty.
inline std::string FirstOutOfOrder(const std::vector<const char*>& rows, const std::vector<std::string>& members) {
    std::size_t at = 0;
    for (const char* row : rows) {
        while (at < members.size() && members[at] != row)
            ++at;
        if (at == members.size())
            return row;
        ++at;
    }
    return {};
}

inline std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

}  // namespace list_order
