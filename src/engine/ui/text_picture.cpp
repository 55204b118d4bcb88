/*
 * Expands letter pictures stored as JSON into RGBA pixels and registers them as sprites. Parsing
 * checks the document's shape, the palette and the final size before the pixel buffer is
 * allocated, then checks row lengths and letters while filling it. Problems travel as exceptions:
 * the parser throws, and the folder loader catches per file, logs and goes on with the next.
 */
#include "engine/ui/text_picture.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/ui/ui_sprites.h"

namespace engine {

namespace {

constexpr int kMaxScale = 16;
constexpr int kMaxSide = 1024;  // after scaling

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::array<std::uint8_t, 4> ParseColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw std::runtime_error("a palette colour must be #RRGGBB or #RRGGBBAA, not '" + text + "'");
    // Alpha starts at 255 and is replaced when the text has nine characters. The length check
    // above makes i + 1 a valid index for each pair.
    std::array<std::uint8_t, 4> out{0, 0, 0, 255};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            throw std::runtime_error("a palette colour must be #RRGGBB or #RRGGBBAA, not '" + text + "'");
        out[c] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return out;
}

}  // namespace

TextPicture ParseTextPicture(std::string_view text) {
    nlohmann::json doc;
    try {
        // The last argument lets picture files carry comments, which plain JSON forbids.
        doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error(std::string("not JSON: ") + error.what());
    }
    if (!doc.is_object() || !doc.contains("palette") || !doc.contains("rows") || !doc["palette"].is_object() ||
        !doc["rows"].is_array() || doc["rows"].empty())
        throw std::runtime_error("a picture needs a palette object and a list of rows");
    const int scale = doc.value("scale", 1);
    if (scale < 1 || scale > kMaxScale)
        throw std::runtime_error("the scale must be 1 to " + std::to_string(kMaxScale));

    std::map<char, std::array<std::uint8_t, 4>> palette;
    for (const auto& [key, value] : doc["palette"].items()) {
        // size() counts bytes, so a letter outside ASCII is refused here: in UTF-8 it takes two or
        // more.
        if (key.size() != 1 || !value.is_string())
            throw std::runtime_error("palette entries are one letter and a colour");
        palette[key[0]] = ParseColour(value.get<std::string>());
    }

    std::vector<std::string> rows;
    for (const auto& row : doc["rows"]) {
        if (!row.is_string())
            throw std::runtime_error("every row is a text");
        rows.push_back(row.get<std::string>());
    }
    const int columns = static_cast<int>(rows.front().size());
    if (columns == 0)
        throw std::runtime_error("the rows are empty");
    // The limit applies to the enlarged picture: 64 columns at scale 16 make 1024 and pass, 65
    // make 1040 and throw. Checking here bounds the allocation below.
    if (columns * scale > kMaxSide || static_cast<int>(rows.size()) * scale > kMaxSide)
        throw std::runtime_error("the picture is larger than " + std::to_string(kMaxSide) + " pixels a side");

    TextPicture picture;
    picture.width = columns * scale;
    picture.height = static_cast<int>(rows.size()) * scale;
    picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // This has to precede the inner loop, which indexes the row up to the length of the first
        // one. The message counts rows from 1.
        if (static_cast<int>(rows[y].size()) != columns)
            throw std::runtime_error("row " + std::to_string(y + 1) + " is not as long as the first");
        for (int x = 0; x < columns; ++x) {
            auto colour = palette.find(rows[y][x]);
            if (colour == palette.end())
                throw std::runtime_error(std::string("the letter '") + rows[y][x] + "' is not in the palette");
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    // Byte offset of one pixel in the block of scale by scale pixels this letter
                    // fills. With 5 columns at scale 4 the width is 20, so letter x 1, y 2 with dx
                    // 3, dy 0 gives (8 * 20 + 4 + 3) * 4 = 668.
                    const std::size_t at =
                        (static_cast<std::size_t>(y * scale + dy) * picture.width + x * scale + dx) * 4;
                    std::copy(colour->second.begin(), colour->second.end(), picture.rgba.begin() + at);
                }
        }
    }
    return picture;
}

void LoadTextPictures(UiSpriteSet& sprites, const std::filesystem::path& folder) {
    std::error_code error;
    // With an error_code argument a missing folder gives false instead of an exception.
    if (!std::filesystem::is_directory(folder, error))
        return;
    constexpr std::string_view kSuffix = ".sprite.json";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        // The <= also passes over a file called just ".sprite.json", which would leave an empty
        // name.
        if (file.size() <= kSuffix.size() || file.compare(file.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
            continue;
        const std::string name = file.substr(0, file.size() - kSuffix.size());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The try sits inside the loop so that one bad file does not stop the others. A file that
        // cannot be opened gives empty text, which is not valid JSON, so it ends in the same log
        // line.
        try {
            TextPicture picture = ParseTextPicture(text.str());
            sprites.AddPicture(name, picture.width, picture.height, std::move(picture.rgba));
        } catch (const std::exception& failure) {
            Log::Error("the picture {} does not read: {}", entry.path().string(), failure.what());
        }
    }
}

}  // namespace engine
