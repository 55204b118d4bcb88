#pragma once
// The playtest script: one step a line, parsed up front so that a bad line stops the run before the game boots.
//
//   wait 30               frames               wait 2.5s        seconds of game time
//   tap 270 480           a screen point       tap StartButton  the centre of a named visible object
//   press X Y  drag X Y [FRAMES]  release      the finger, step by step
//   steer X Y Z [RADIUS]  hold the joystick towards a world point until the hero is within RADIUS (default 1)
//   expect CONTEXT SELECTOR COMPONENT.FIELD OP VALUE   OP is one of == != < <= > >=
//   dump FILE [CONTEXT]   shot NAME            restart SECONDS
//
// Blank lines and lines starting with '#' are skipped. Screen points are pixels with y up.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/geometry.h"

namespace playtest {

struct WaitFrames {
    int frames = 0;
};
struct WaitSeconds {
    double seconds = 0;
};
struct TapPoint {
    engine::Vec2 point{0};
};
struct TapObject {
    std::string name;
};
struct Press {
    engine::Vec2 point{0};
};
struct Drag {
    engine::Vec2 point{0};
    int frames = 1;
};
struct Release {};
struct Steer {
    engine::Vec3 target{0};
    float radius = 1.0f;
};
struct Expect {
    std::string context;
    std::string selector;   // a unique or flag component naming the one entity to read
    std::string component;  // the component read
    std::string field;
    std::string op;
    std::string value;  // as written; compared as a number, truth value or text by the field's kind
};
struct Dump {
    std::string file;
    std::string context;  // empty: every context
};
struct Shot {
    std::string name;
};
struct Restart {
    double secondsAway = 0;
};

using Step = std::variant<WaitFrames, WaitSeconds, TapPoint, TapObject, Press, Drag, Release, Steer, Expect, Dump, Shot,
                          Restart>;

struct ScriptLine {
    int number = 0;  // 1-based line in the file
    std::string text;
    Step step;
};

// A line that could not be read; the message starts with "line N: ".
struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<ScriptLine> lines;
    std::vector<ScriptError> errors;
    bool ok() const { return errors.empty(); }
};

Script ParseScript(std::string_view text);
// One line; fills `error` (without the line number) and returns false when it cannot be read.
bool ParseStep(std::string_view line, Step& step, std::string& error);

// The text that `playtest --help` prints about scripts.
const char* ScriptHelp();

}  // namespace playtest
