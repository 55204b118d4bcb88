/*
 * Reads box models from text and joins models that use one another. The text is first split into
 * numbered lines of words; Parser then walks them once with a single cursor, each block reading on
 * until its own 'end'. Sizes and positions are turned into metres as they are read, so the scale
 * and the palette must stand before the parts that need them. LoadBoxModel adds the file access
 * and recursively folds the used models into one flat list of parts. Every error is thrown as a
 * BoxModelError.
 */
#include "engine/render/box_model.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine::render {

BoxModelError::BoxModelError(const std::string& file, int line, const std::string& what)
    : RenderError(fmt::format("{}:{}: {}", file, line, what)), file_(file), line_(line) {}

// A linear search that returns the first match. The parser and the loader both refuse duplicate
// names, so there is at most one in the models they return.
int BoxModel::FindPart(std::string_view partName) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == partName)
            return static_cast<int>(i);
    return -1;
}

namespace {

// One source line that has at least one word. Tokenise drops the others, which is why the parser
// may read words[0] without a check.
struct Line {
    int number = 0;
    std::vector<std::string> words;
};

// Splits into lines of words. A '#' that opens a line or stands alone before a space starts a comment; a '#' glued
// to hex digits is a colour. Pattern rows are words too.
std::vector<Line> Tokenise(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        // Counted before blank lines are dropped, so errors still point at the right line of the
        // source.
        ++number;
        std::string_view raw = text.substr(start, end - start);
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '#')
                continue;
            // In "g #3a6fd8" the '#' is followed by a digit and stays; in "pivot 0 1 0 # hip" a
            // space follows, so the line ends before it. A line that opens with '#' is dropped
            // whole, so '#' cannot be the key in a palette entry.
            bool opensLine = raw.find_first_not_of(" \t") == i;
            bool alone = i + 1 == raw.size() || raw[i + 1] == ' ' || raw[i + 1] == '\t';
            if (opensLine || alone) {
                raw = raw.substr(0, i);
                break;
            }
        }
        Line line{number, {}};
        // Splitting on whitespace also removes the '\r' of Windows line ends, which the loader
        // leaves in because it opens files as binary.
        std::istringstream words{std::string(raw)};
        for (std::string word; words >> word;)
            line.words.push_back(word);
        if (!line.words.empty())
            lines.push_back(std::move(line));
        // With no final newline, end is the size of the text, so start becomes size + 1 and the
        // loop stops.
        start = end + 1;
    }
    return lines;
}

// A recursive descent parser meant for one Parse call, since the cursor is not reset. Its methods
// hold references into lines_ while nested blocks move the cursor on; that works because lines_
// does not change after construction.
class Parser {
public:
    Parser(std::string_view text, std::string file) : lines_(Tokenise(text)), file_(std::move(file)) {}

    BoxModel Parse() {
        BoxModel model;
        // The name until a 'model' line replaces it: "models/tree.model" gives "tree".
        model.name = std::filesystem::path(file_).stem().string();
        while (!AtEnd()) {
            const Line& line = Next();
            const std::string& keyword = line.words[0];
            if (keyword == "model") {
                Expect(line, 2, "model <name>");
                model.name = line.words[1];
            } else if (keyword == "scale") {
                Expect(line, 2, "scale <metres per unit>");
                // Applies only to the lines after it. Parts already read keep the metres computed
                // with the earlier scale.
                model.scale = Number(line, 1);
                if (model.scale <= 0)
                    Fail(line, "expected a positive scale");
            } else if (keyword == "palette") {
                Expect(line, 1, "palette");
                ParsePalette();
            } else if (keyword == "part") {
                // The part joins the model only once it is complete, so it can't name itself as
                // its parent, and a parent's index is lower than its child's.
                model.parts.push_back(ParsePart(line, model));
            } else if (keyword == "use") {
                model.uses.push_back(ParseUse(line, model.scale));
            } else {
                Fail(line, fmt::format("expected 'model', 'scale', 'palette', 'part' or 'use', found '{}'", keyword));
            }
        }
        if (model.parts.empty() && model.uses.empty())
            Fail(lastLine(), "expected at least one 'part' or 'use'");
        return model;
    }

private:
    bool AtEnd() const { return next_ >= lines_.size(); }
    // Does not check for the end, so callers test AtEnd() first or go through NextInBlock.
    const Line& Next() { return lines_[next_++]; }
    // The last line with words on it, or 1 for a text that has none, so that errors about the end
    // of the text have a line to name.
    int lastLine() const { return lines_.empty() ? 1 : lines_.back().number; }

    [[noreturn]] void Fail(const Line& line, const std::string& what) const { Fail(line.number, what); }
    [[noreturn]] void Fail(int line, const std::string& what) const { throw BoxModelError(file_, line, what); }

    // The count is exact and includes the keyword: "scale 0.5" is 2 words.
    void Expect(const Line& line, size_t words, const char* form) const {
        if (line.words.size() != words)
            Fail(line, fmt::format("expected '{}'", form));
    }

    // Reads the next line inside a block. Running out of lines here means the block was not
    // closed, so the error names the line that opened it.
    const Line& NextInBlock(const char* block, int openedAt) {
        if (AtEnd())
            Fail(lastLine(), fmt::format("expected 'end' closing the {} opened on line {}", block, openedAt));
        return Next();
    }

    float Number(const Line& line, size_t index) const {
        const std::string& word = line.words[index];
        float value = 0;
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be a number: "1.5x" stops at the 'x' and is refused. from_chars
        // takes no leading '+' and ignores the locale, so the decimal sign is a point everywhere.
        if (error != std::errc() || end != word.data() + word.size())
            Fail(line, fmt::format("expected a number, found '{}'", word));
        return value;
    }

    Vec3 Vector(const Line& line, size_t index, const char* form) const {
        // Checks only that three words follow from index; callers that allow no further words
        // check the total themselves.
        if (line.words.size() < index + 3)
            Fail(line, fmt::format("expected '{}'", form));
        return {Number(line, index), Number(line, index + 1), Number(line, index + 2)};
    }

    // Takes 6 or 8 hex digits with or without the '#', and returns false otherwise, leaving the
    // error message to the caller.
    static bool ParseHex(const std::string& word, Color& color) {
        std::string_view hex = word;
        if (!hex.empty() && hex[0] == '#')
            hex.remove_prefix(1);
        if (hex.size() != 6 && hex.size() != 8)
            return false;
        unsigned value = 0;
        auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        if (error != std::errc() || end != hex.data() + hex.size())
            return false;
        // Six digits get an opaque alpha appended, so both forms unpack alike: ff8000 becomes
        // ff8000ff, which gives red 1, green 128/255, blue 0 and alpha 1.
        if (hex.size() == 6)
            value = (value << 8) | 0xffU;
        color = {((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
                 (value & 0xff) / 255.0f};
        return true;
    }

    void ParsePalette() {
        // The 'palette' line has already been consumed, so it is the one just before the cursor.
        int opened = lines_[next_ - 1].number;
        for (;;) {
            const Line& line = NextInBlock("palette", opened);
            if (line.words[0] == "end")
                return;
            if (line.words.size() != 2 || line.words[0].size() != 1)
                Fail(line, "expected '<one-character key> <hex colour>' or 'end'");
            Color color;
            if (!ParseHex(line.words[1], color))
                Fail(line, fmt::format("expected a colour like #3a6fd8, found '{}'", line.words[1]));
            // A repeated key takes the newer colour, and a second palette block adds to the first.
            // Patterns copy their colours when read, so earlier faces keep the old one.
            palette_[line.words[0][0]] = color;
        }
    }

    Color Key(const Line& line, char key) const {
        auto found = palette_.find(key);
        if (found == palette_.end())
            Fail(line, fmt::format("expected a palette key, found '{}'", key));
        return found->second;
    }

    // use <model>   or   use <model> at <x> <y> <z>
    ModelUse ParseUse(const Line& line, float scale) const {
        // Six words: use, the name, at, and three numbers starting at index 3.
        const bool placed = line.words.size() == 6 && line.words[2] == "at";
        if (line.words.size() != 2 && !placed)
            Fail(line, "expected 'use <model>' or 'use <model> at <x> <y> <z>'");
        const std::string& name = line.words[1];
        // Only a model of the same folder, so a file cannot reach outside it.
        if (name.find_first_of("/\\") != std::string::npos || name.starts_with('.'))
            Fail(line, fmt::format("expected the name of a model beside this one, found '{}'", name));
        // The shift is in units of the using model, not of the used one: "at 16 0 0" at a scale of
        // 1/16 is 1 metre. The line number is kept for errors found later, while loading.
        return {name, placed ? Vector(line, 3, "at <x> <y> <z>") * scale : Vec3(0), line.number};
    }

    ModelPart ParsePart(const Line& header, const BoxModel& model) {
        ModelPart part;
        if (header.words.size() != 2 && !(header.words.size() == 4 && header.words[2] == "parent"))
            Fail(header, "expected 'part <name>' or 'part <name> parent <name>'");
        part.name = header.words[1];
        if (model.FindPart(part.name) >= 0)
            Fail(header, fmt::format("expected a new part name, '{}' is taken", part.name));
        if (header.words.size() == 4) {
            // Only parts already read can be found here, which rules out cycles of parents.
            part.parent = model.FindPart(header.words[3]);
            if (part.parent < 0)
                Fail(header, fmt::format("expected the name of an earlier part, found '{}'", header.words[3]));
        }
        for (;;) {
            const Line& line = NextInBlock("part", header.number);
            const std::string& keyword = line.words[0];
            if (keyword == "end")
                break;
            if (keyword == "pivot") {
                Expect(line, 4, "pivot <x> <y> <z>");
                // Measured from the model's origin, not from the parent's pivot.
                part.pivot = Vector(line, 1, "pivot <x> <y> <z>") * model.scale;
            } else if (keyword == "box") {
                part.boxes.push_back(ParseBox(line, model.scale));
            } else {
                Fail(line, fmt::format("expected 'pivot', 'box' or 'end', found '{}'", keyword));
            }
        }
        return part;
    }

    // box [size x y z] [offset x y z], then size/offset/face lines, then end.
    ModelBox ParseBox(const Line& header, float scale) {
        ModelBox box;
        bool hasSize = false;
        // Reads settings in groups of four words, a key and three numbers. For "box size 2 4 2
        // offset 0 1 0" it starts at word 1 and goes on at word 5; a line inside the block starts
        // at word 0. A setting given twice keeps the last value.
        auto readSettings = [&](const Line& line, size_t from) {
            for (size_t i = from; i < line.words.size(); i += 4) {
                const std::string& key = line.words[i];
                if (key != "size" && key != "offset")
                    Fail(line, fmt::format("expected 'size' or 'offset', found '{}'", key));
                Vec3 value = Vector(line, i + 1, key == "size" ? "size <x> <y> <z>" : "offset <x> <y> <z>") * scale;
                if (key == "size") {
                    if (value.x <= 0 || value.y <= 0 || value.z <= 0)
                        Fail(line, "expected a positive size");
                    box.size = value;
                    hasSize = true;
                } else {
                    box.offset = value;
                }
            }
        };
        readSettings(header, 1);
        for (;;) {
            const Line& line = NextInBlock("box", header.number);
            const std::string& keyword = line.words[0];
            if (keyword == "end")
                break;
            if (keyword == "size" || keyword == "offset") {
                readSettings(line, 0);
            } else if (keyword == "face") {
                ParseFace(line, box);
            } else {
                Fail(line, fmt::format("expected 'size', 'offset', 'face' or 'end', found '{}'", keyword));
            }
        }
        // The default size is not scaled by the model's units, so a box without a size of its own
        // is refused. Faces may be left out: they keep the default pattern of one white texel.
        if (!hasSize)
            Fail(header, "expected the box to have a 'size'");
        return box;
    }

    // face <names> <key>   or   face <names> followed by pattern rows and end.
    // Names: front back left right top bottom, sides (the four around), all; several joined with commas.
    void ParseFace(const Line& line, ModelBox& box) {
        if (line.words.size() != 2 && line.words.size() != 3)
            Fail(line, "expected 'face <faces> <key>' or 'face <faces>' followed by pattern rows");
        std::vector<int> faces;
        std::string_view names = line.words[1];
        // Cuts one name off the front per turn: "sides,top" gives faces 0, 1, 2, 3 and then 4. An
        // empty name between two commas matches nothing and is refused.
        while (!names.empty()) {
            size_t comma = names.find(',');
            std::string_view name = names.substr(0, comma);
            names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
            // The numbers are the values of BoxFace, which index ModelBox::faces; a change in the
            // order of the enum must be made here too.
            static const std::pair<const char*, std::vector<int>> kNames[] = {
                {"front", {0}}, {"back", {1}},   {"left", {2}},           {"right", {3}},
                {"top", {4}},   {"bottom", {5}}, {"sides", {0, 1, 2, 3}}, {"all", {0, 1, 2, 3, 4, 5}}};
            bool known = false;
            for (const auto& [text, indices] : kNames) {
                if (name == text) {
                    faces.insert(faces.end(), indices.begin(), indices.end());
                    known = true;
                }
            }
            if (!known)
                Fail(line, fmt::format("expected front, back, left, right, top, bottom, sides or all, found '{}'",
                                       std::string(name)));
        }
        PixelPattern pattern;
        if (line.words.size() == 3) {
            if (line.words[2].size() != 1)
                Fail(line, fmt::format("expected a one-character palette key, found '{}'", line.words[2]));
            // One texel is enough for a plain face, as the width and height of a new pattern are
            // already 1.
            pattern.texels = {Key(line, line.words[2][0])};
        } else {
            pattern = ParsePattern(line);
        }
        // Each face gets its own copy, and a later 'face' line replaces it: 'all' followed by
        // 'top' changes only the top.
        for (int face : faces)
            box.faces[static_cast<size_t>(face)] = pattern;
    }

    PixelPattern ParsePattern(const Line& header) {
        PixelPattern pattern;
        // A new pattern starts with one white texel and a height of 1. Both must go before rows
        // are counted, or texels would no longer hold width times height colours.
        pattern.texels.clear();
        pattern.height = 0;
        for (;;) {
            const Line& line = NextInBlock("pattern", header.number);
            // Tested before the row is read, so a row spelled "end" closes the pattern even if e,
            // n and d are palette keys.
            if (line.words[0] == "end")
                break;
            if (line.words.size() != 1)
                Fail(line, "expected one row of palette keys without spaces");
            const std::string& row = line.words[0];
            // The first row sets the width and the rest must match it, so the texel at column x of
            // row y is at y * width + x.
            if (pattern.height == 0)
                pattern.width = static_cast<int>(row.size());
            else if (static_cast<int>(row.size()) != pattern.width)
                Fail(line,
                     fmt::format("expected a row of {} keys like the first, found {}", pattern.width, row.size()));
            for (char key : row)
                pattern.texels.push_back(Key(line, key));
            ++pattern.height;
        }
        if (pattern.height == 0)
            Fail(header, "expected at least one pattern row before 'end'");
        return pattern;
    }

    std::vector<Line> lines_;
    std::string file_;
    // Index of the next unread line.
    size_t next_ = 0;
    std::map<char, Color> palette_;
};

}  // namespace

// Works on the text alone and opens no files: fileName serves only for errors and the default
// name, and 'use' lines stay listed in the result.
BoxModel ParseBoxModel(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).Parse();
}

namespace {

constexpr int kMostNestedUses = 4;

// Loads one file, then appends the parts of each model it uses. Each used model comes back from
// the recursion already flattened and in metres, so one pass of renaming and shifting is enough.
BoxModel LoadWithUses(const std::filesystem::path& path, int depth) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw BoxModelError(path.string(), 0, "cannot open the file");
    std::stringstream text;
    text << file.rdbuf();
    BoxModel model = ParseBoxModel(text.str(), path.string());
    for (const ModelUse& use : model.uses) {
        // A model that uses itself, or a ring of them, would never finish loading.
        if (depth >= kMostNestedUses)
            throw BoxModelError(path.string(), use.line,
                                fmt::format("expected at most {} models used one inside another", kMostNestedUses));
        const std::filesystem::path used = path.parent_path() / (use.model + ".model");
        if (!std::filesystem::exists(used))
            throw BoxModelError(path.string(), use.line,
                                fmt::format("expected a model '{}' beside this one", use.model));
        BoxModel piece = LoadWithUses(used, depth + 1);
        // Parent indexes count from the start of the used model's list and must be moved to where
        // its parts land: with 3 parts already here, parent 0 becomes 3. Roots keep -1.
        const int first = static_cast<int>(model.parts.size());
        for (ModelPart part : piece.parts) {
            // Prefixes pile up through the levels: part "leaf" of "branch", used by "tree", ends
            // as "tree/branch/leaf" in a model that uses "tree".
            part.name = use.model + "/" + part.name;
            if (model.FindPart(part.name) >= 0)
                throw BoxModelError(path.string(), use.line, fmt::format("expected '{}' to be used once", use.model));
            if (part.parent >= 0)
                part.parent += first;
            // Every pivot is in model space, so all parts are shifted and not just the roots.
            // Boxes follow, as their offsets are relative to the pivot.
            part.pivot += use.at;
            model.parts.push_back(std::move(part));
        }
    }
    model.uses.clear();
    return model;
}

}  // namespace

BoxModel LoadBoxModel(const std::filesystem::path& path) {
    return LoadWithUses(path, 0);
}

}  // namespace engine::render
