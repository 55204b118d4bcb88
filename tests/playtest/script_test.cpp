/*
 * Pins down the text form of playtest steps, first one line at a time through ParseStep and then a
 * whole text through ParseScript. The single-line tests go through two helpers, one for lines that
 * must parse and one for lines that must be refused, so each check is left with just the resulting
 * step or message. A parsed step is a variant, and std::get in a check also proves which kind of
 * step the line became.
 */
#include <gtest/gtest.h>

#include "driver/script.h"

using namespace playtest;

namespace {

// A refused line fails the test without stopping it, and the step is returned as it then stands;
// std::get throws if that holds another kind.
Step Parsed(const char* line) {
    Step step;
    std::string error;
    EXPECT_TRUE(ParseStep(line, step, error)) << line << ": " << error;
    return step;
}

std::string ErrorOf(const char* line) {
    Step step;
    std::string error;
    EXPECT_FALSE(ParseStep(line, step, error)) << line;
    return error;
}

}  // namespace

TEST(PlaytestScript, EveryStepReadsItsArguments) {
    EXPECT_EQ(std::get<WaitFrames>(Parsed("wait 30")).frames, 30);
    // A unit turns the count from frames into seconds, and it may touch the number or stand apart;
    // only seconds take a fraction here.
    EXPECT_DOUBLE_EQ(std::get<WaitSeconds>(Parsed("wait 2.5s")).seconds, 2.5);
    EXPECT_DOUBLE_EQ(std::get<WaitSeconds>(Parsed("wait 3 s")).seconds, 3.0);
    EXPECT_EQ(std::get<TapPoint>(Parsed("tap 270 480")).point, engine::Vec2(270, 480));
    EXPECT_EQ(std::get<TapObject>(Parsed("tap StartButton")).name, "StartButton");
    EXPECT_EQ(std::get<Press>(Parsed("press 10 20.5")).point, engine::Vec2(10, 20.5f));
    const Drag drag = std::get<Drag>(Parsed("drag 100 200 12"));
    EXPECT_EQ(drag.point, engine::Vec2(100, 200));
    EXPECT_EQ(drag.frames, 12);
    // The frame count may be left out and is then 1, which is also the least accepted: "drag 1 2
    // 0" is refused below.
    EXPECT_EQ(std::get<Drag>(Parsed("drag 1 2")).frames, 1);
    EXPECT_TRUE(std::holds_alternative<Release>(Parsed("release")));
    const Steer steer = std::get<Steer>(Parsed("steer 1 0 -4.5 2"));
    EXPECT_EQ(steer.target, engine::Vec3(1, 0, -4.5f));
    EXPECT_FLOAT_EQ(steer.radius, 2.0f);
    EXPECT_FLOAT_EQ(std::get<Steer>(Parsed("steer 1 0 3")).radius, 1.0f);

    const Expect expect = std::get<Expect>(Parsed("expect Game UserData UserDataGold.value == 250"));
    EXPECT_EQ(expect.context, "Game");
    EXPECT_EQ(expect.selector, "UserData");
    EXPECT_EQ(expect.component, "UserDataGold");
    EXPECT_EQ(expect.field, "value");
    EXPECT_EQ(expect.op, "==");
    EXPECT_EQ(expect.value, "250");
    // The value is the rest of the line, so texts keep their spaces; '<' is not mistaken for '<='.
    const Expect text = std::get<Expect>(Parsed("expect Ui Title Label.text != Hello   there  "));
    // Only the spaces inside the value survive; the two at the end of the line are cut.
    EXPECT_EQ(text.value, "Hello   there");
    EXPECT_EQ(std::get<Expect>(Parsed("expect Game A B.c < 5")).op, "<");

    const Dump all = std::get<Dump>(Parsed("dump out.json"));
    EXPECT_EQ(all.file, "out.json");
    EXPECT_EQ(all.context, "");
    EXPECT_EQ(std::get<Dump>(Parsed("dump game.json Game")).context, "Game");
    EXPECT_EQ(std::get<Shot>(Parsed("shot title")).name, "title");
    EXPECT_DOUBLE_EQ(std::get<Restart>(Parsed("restart 3600")).secondsAway, 3600.0);
}

TEST(PlaytestScript, MalformedStepsSayWhatWasExpected) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each case gives a fragment of the message, so the wording around it may change freely. "2m"
    // is one word and fails as a frame count, while "2 min" has a second word and fails as a unit.
    for (const Case& c : {Case{"jump 3", "unknown step 'jump'"}, Case{"wait", "expected 'wait FRAMES"},
                          Case{"wait -2", "not a number of frames"}, Case{"wait 2m", "not a number of frames"},
                          Case{"wait 2 min", "unknown unit 'min'"}, Case{"tap 10", "expected 'tap X Y"},
                          Case{"tap 1 x", "'x' is not a number"}, Case{"drag 1 2 0", "1 or more"},
                          Case{"release now", "expected 'release'"}, Case{"steer 1 2", "expected 'steer"},
                          Case{"steer 1 2 3 0", "radius"}, Case{"expect Game UserData gold == 1", "COMPONENT.FIELD"},
                          Case{"expect Game UserData Gold.value ~ 1", "unknown comparison '~'"},
                          Case{"expect Game UserData Gold.value ==", "expected 'expect"},
                          Case{"shot ../etc/x", "not a path"}, Case{"restart soon", "not a number of seconds"}}) {
        EXPECT_NE(ErrorOf(c.line).find(c.says), std::string::npos) << c.line << " gave: " << ErrorOf(c.line);
    }
}

TEST(PlaytestScript, BadLinesAreReportedWithTheirNumbersAndCommentsAreSkipped) {
    const Script script = ParseScript(
        "# a title screen check\n"
        "wait 30\n"
        "\n"
        "tap StartButton\r\n"
        "  bounce 3\n"
        "wait soon\n"
        "   # indented comment\n"
        "release");
    // The sizes are asserted, not just expected, because the indexing after them would run past
    // the end of a shorter list.
    ASSERT_EQ(script.errors.size(), 2u);
    EXPECT_EQ(script.errors[0].line, 5);
    EXPECT_EQ(script.errors[0].message, "line 5: unknown step 'bounce'");
    EXPECT_EQ(script.errors[1].line, 6);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(script.errors[1].message.rfind("line 6: ", 0), 0u);
    ASSERT_EQ(script.lines.size(), 3u);
    EXPECT_EQ(script.lines[0].number, 2);
    EXPECT_EQ(script.lines[1].number, 4);
    EXPECT_EQ(script.lines[1].text, "tap StartButton");
    EXPECT_EQ(script.lines[2].number, 8);
    EXPECT_FALSE(script.ok());
}
