/*
 * Turns the text of a playtest script into typed steps, without running any of them. ParseScript
 * walks the lines and hands each one that is neither blank nor a comment to ParseStep, which
 * splits it into words and picks a parser by the first. The parsers share one contract: they
 * assign the step just before returning true, and on failure they leave it alone and fill the
 * error instead. Bad lines are collected beside the good ones, so one pass reports them all.
 */
#include "driver/script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace playtest {

namespace {

// Splits on any run of whitespace and knows no quoting, so a name with a space in it becomes two
// words: "tap Start Button" is read as coordinates and fails on 'Start'.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The whole word must be used up, so "12abc" fails although from_chars reads the 12; out may then
// already hold that 12, so callers must go by the result. The isfinite test is needed because
// from_chars also accepts "inf" and "nan".
bool ToDouble(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Takes whole numbers only: "2.5" stops at the dot and fails, and a value too large for int fails
// through ec.
bool ToInt(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool IsNumber(const std::string& word) {
    double ignored = 0;
    return ToDouble(word, ignored);
}

// Reads `count` numbers starting at words[first] into out.
bool Numbers(const std::vector<std::string>& words, std::size_t first, std::size_t count, float* out,
             std::string& error) {
    // There is no bounds check here: callers run Arity first so that the words exist, and out must
    // have room for count floats.
    for (std::size_t i = 0; i < count; ++i) {
        double value = 0;
        if (!ToDouble(words[first + i], value)) {
            error = fmt::format("'{}' is not a number", words[first + i]);
            return false;
        }
        out[i] = static_cast<float>(value);
    }
    return true;
}

// Counts the arguments without the verb. The words must not be empty, or the unsigned subtraction
// would wrap round.
bool Arity(const std::vector<std::string>& words, std::size_t least, std::size_t most, const char* usage,
           std::string& error) {
    const std::size_t args = words.size() - 1;
    if (args >= least && args <= most)
        return true;
    // The quotes stand around the whole usage text, which is why a usage with two forms carries an
    // inner "' or '" and looks unbalanced where it is passed in.
    error = fmt::format("expected '{}'", usage);
    return false;
}

bool ParseWait(const std::vector<std::string>& w, Step& step, std::string& error) {
    if (!Arity(w, 1, 2, "wait FRAMES' or 'wait SECONDSs", error))
        return false;
    std::string amount = w[1];
    // A third word is the unit written apart, so "wait 2 s" and "wait 2s" both give
    // WaitSeconds{2}, while "wait 2" gives two frames.
    bool seconds = w.size() == 3;
    if (seconds && w[2] != "s") {
        error = fmt::format("unknown unit '{}'; write 'wait 2s' for seconds", w[2]);
        return false;
    }
    if (!seconds && !amount.empty() && amount.back() == 's') {
        seconds = true;
        amount.pop_back();
    }
    if (seconds) {
        double value = 0;
        if (!ToDouble(amount, value) || value < 0) {
            error = fmt::format("'{}' is not a number of seconds", w[1]);
            return false;
        }
        step = WaitSeconds{value};
        return true;
    }
    int frames = 0;
    if (!ToInt(amount, frames) || frames < 0) {
        error = fmt::format("'{}' is not a number of frames", w[1]);
        return false;
    }
    step = WaitFrames{frames};
    return true;
}

bool ParseTap(const std::vector<std::string>& w, Step& step, std::string& error) {
    // One word that is not a number names an object. "tap 270" falls through to the usage error,
    // so a forgotten Y is not taken for an object called 270.
    if (w.size() == 2 && !IsNumber(w[1])) {
        step = TapObject{w[1]};
        return true;
    }
    if (!Arity(w, 2, 2, "tap X Y' or 'tap NAME", error))
        return false;
    float xy[2];
    if (!Numbers(w, 1, 2, xy, error))
        return false;
    step = TapPoint{{xy[0], xy[1]}};
    return true;
}

bool ParseDrag(const std::vector<std::string>& w, Step& step, std::string& error) {
    if (!Arity(w, 2, 3, "drag X Y [FRAMES]", error))
        return false;
    float xy[2];
    if (!Numbers(w, 1, 2, xy, error))
        return false;
    Drag drag{{xy[0], xy[1]}, 1};
    // The frame count is parsed straight into the local drag, which reaches step only once the
    // count has passed; without a fourth word it stays 1.
    if (w.size() == 4 && (!ToInt(w[3], drag.frames) || drag.frames < 1)) {
        error = fmt::format("'{}' is not a number of frames (1 or more)", w[3]);
        return false;
    }
    step = drag;
    return true;
}

bool ParseSteer(const std::vector<std::string>& w, Step& step, std::string& error) {
    if (!Arity(w, 3, 4, "steer X Y Z [RADIUS]", error))
        return false;
    // The last slot holds the default radius, and Numbers overwrites it only when a fourth
    // argument is given.
    float v[4] = {0, 0, 0, 1.0f};
    if (!Numbers(w, 1, w.size() - 1, v, error))
        return false;
    if (v[3] <= 0) {
        error = "the radius must be above 0";
        return false;
    }
    step = Steer{{v[0], v[1], v[2]}, v[3]};
    return true;
}

bool ParseExpect(std::string_view line, const std::vector<std::string>& w, Step& step, std::string& error) {
    static constexpr const char* kUsage = "expect CONTEXT SELECTOR COMPONENT.FIELD OP VALUE";
    // Six words are the verb and five arguments. There is no upper limit, since further words
    // belong to the value.
    if (w.size() < 6) {
        error = fmt::format("expected '{}'", kUsage);
        return false;
    }
    Expect expect;
    expect.context = w[1];
    expect.selector = w[2];
    const std::string& target = w[3];
    // The first dot splits the target, so "A.b.c" gives component "A" and field "b.c"; an empty
    // half on either side is refused.
    const auto dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
        error = fmt::format("'{}' is not COMPONENT.FIELD", target);
        return false;
    }
    expect.component = target.substr(0, dot);
    expect.field = target.substr(dot + 1);
    expect.op = w[4];
    static const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">="};
    if (std::find(std::begin(kOps), std::end(kOps), expect.op) == std::end(kOps)) {
        error = fmt::format("unknown comparison '{}'; use == != < <= > >=", expect.op);
        return false;
    }
    // The value is the rest of the line as written, so a text may hold spaces.
    const std::size_t opAt = line.find(expect.op, line.find(target) + target.size());
    std::string_view rest = line.substr(opAt + expect.op.size());
    // isspace is undefined for negative char values, hence the cast. Only the ends are trimmed:
    // for "UserDataGold.value ==  250 " the value is "250", and spaces inside a text stay as
    // written.
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
        rest.remove_prefix(1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.remove_suffix(1);
    expect.value = std::string(rest);
    step = expect;
    return true;
}

}  // namespace

bool ParseStep(std::string_view line, Step& step, std::string& error) {
    const std::vector<std::string> w = Words(line);
    // Guards w[0] below and the subtraction in Arity when a caller passes a blank line directly.
    if (w.empty()) {
        error = "empty step";
        return false;
    }
    const std::string& verb = w[0];
    if (verb == "wait")
        return ParseWait(w, step, error);
    if (verb == "tap")
        return ParseTap(w, step, error);
    if (verb == "press") {
        float xy[2];
        if (!Arity(w, 2, 2, "press X Y", error) || !Numbers(w, 1, 2, xy, error))
            return false;
        step = Press{{xy[0], xy[1]}};
        return true;
    }
    if (verb == "drag")
        return ParseDrag(w, step, error);
    if (verb == "release") {
        if (!Arity(w, 0, 0, "release", error))
            return false;
        step = Release{};
        return true;
    }
    if (verb == "steer")
        return ParseSteer(w, step, error);
    if (verb == "expect")
        return ParseExpect(line, w, step, error);
    if (verb == "dump") {
        if (!Arity(w, 1, 2, "dump FILE [CONTEXT]", error))
            return false;
        step = Dump{w[1], w.size() == 3 ? w[2] : std::string()};
        return true;
    }
    if (verb == "shot") {
        if (!Arity(w, 1, 1, "shot NAME", error))
            return false;
        if (w[1].find('/') != std::string::npos || w[1].find('\\') != std::string::npos || w[1] == "..") {
            error = "a shot name is a file name, not a path";
            return false;
        }
        step = Shot{w[1]};
        return true;
    }
    if (verb == "restart") {
        double seconds = 0;
        if (!Arity(w, 1, 1, "restart SECONDS", error))
            return false;
        // Zero is allowed and boots again with no time added; a negative value would move the
        // calendar back.
        if (!ToDouble(w[1], seconds) || seconds < 0) {
            error = fmt::format("'{}' is not a number of seconds", w[1]);
            return false;
        }
        step = Restart{seconds};
        return true;
    }
    error = fmt::format("unknown step '{}'", verb);
    return false;
}

Script ParseScript(std::string_view text) {
    Script script;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts skipped lines as well, so the numbers match those in an editor.
        ++number;
        // getline leaves the carriage return of a Windows line ending in place.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        // A '#' counts only as the first character after the indent: "wait 30 #" fails with an
        // unknown unit.
        if (first == std::string::npos || line[first] == '#')
            continue;
        Step step;
        std::string error;
        if (ParseStep(line, step, error))
            script.lines.push_back({number, line.substr(first), std::move(step)});
        else
            script.errors.push_back({number, fmt::format("line {}: {}", number, error)});
    }
    return script;
}

// A new verb in ParseStep needs its entry here by hand. The raw string ends at the first closing
// parenthesis followed by a double quote, so the text must not contain that pair.
const char* ScriptHelp() {
    return R"(Script steps, one a line ('#' starts a comment):
  wait FRAMES                 run that many 1/60 s frames
  wait SECONDSs               run until that much game time has passed (e.g. wait 2.5s)
  tap X Y                     press and release at a screen point (pixels, y up)
  tap NAME                    tap the centre of the active interface object of that name
  press X Y                   put the finger down
  drag X Y [FRAMES]           move the held finger there over FRAMES frames (default 1)
  release                     lift the finger
  steer X Y Z [RADIUS]        hold the joystick towards a world point until the hero is within
                              RADIUS metres (default 1); needs a hero
  expect CONTEXT SELECTOR COMPONENT.FIELD OP VALUE
                              compare a component field of the one entity holding SELECTOR
                              (a unique or flag component); OP is == != < <= > >=
                              e.g. expect Game UserData UserDataGold.value == 250
  dump FILE [CONTEXT]         write the entities (all contexts, or one) as JSON
  shot NAME                   save a screenshot NAME.png into the --shots folder
  restart SECONDS             shut down, move the calendar on by SECONDS, boot again on the same data
)";
}

}  // namespace playtest
