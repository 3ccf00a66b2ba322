/*
 * Checks that pushes and pops on the context stack nest, using a fake drawing target that keeps
 * its own list of saved states. A push selects a new port, and the matching pop brings back both
 * the earlier port and the text face. Misuse reaches a handler that throws, so a test can go on
 * and look at what is left.
 */
#include "screen/context_stack.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zt {
namespace {

// Records what the stack does to the drawing target, as the toolkit would see it.
class RecordingPorts final : public DrawingPorts {
  public:
    int selectedPort() const override { return selected; }
    void selectPort(int id) override { selected = id; }
    void saveDrawingState() override { states.push_back(face); }
    void restoreDrawingState() override {
        // Needs an earlier save: back() on an empty vector is undefined.
        face = states.back();
        states.pop_back();
    }
    void setTextFace(TextFace f) override { face = f; }

    int selected = 0;
    TextFace face = TextFace::PROPORTIONAL;
    std::vector<TextFace> states;
};

// Thrown in place of ending the program, which also keeps control from returning into the push or
// pop that failed.
struct FatalEnd {
    std::string message;
};

class ContextStackTest : public ::testing::Test {
  protected:
    RecordingPorts ports;
    // Declared after ports, which must be constructed before it is passed in here.
    ContextStack stack{ports, [](const std::string& m) { throw FatalEnd{m}; }};
};

TEST_F(ContextStackTest, NestedPushesComeBackToEachEarlierTargetAndState) {
    ports.selected = 3;
    stack.contextPush(1);
    EXPECT_EQ(ports.selected, 1);
    ports.setTextFace(TextFace::FIXED);
    stack.contextPush(2);
    EXPECT_EQ(ports.selected, 2);
    ports.setTextFace(TextFace::STANDARD);
    stack.contextPop();
    EXPECT_EQ(ports.selected, 1);
    EXPECT_EQ(ports.face, TextFace::FIXED); // the state saved inside the first push
    stack.contextPop();
    EXPECT_EQ(ports.selected, 3);
    EXPECT_EQ(ports.face, TextFace::PROPORTIONAL); // back at the top level
    EXPECT_EQ(stack.depth(), 0);
    EXPECT_TRUE(ports.states.empty());
}

TEST_F(ContextStackTest, TheGuardPopsOnEveryWayOut) {
    try {
        ContextGuard guard(stack, 4);
        EXPECT_EQ(stack.depth(), 1);
        throw std::runtime_error("leaving early");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(stack.depth(), 0);
    EXPECT_EQ(ports.selected, 0);
}

TEST_F(ContextStackTest, NineteenPushesNestButTheTwentiethEndsTheProgram) {
    for (int i = 0; i < CONTEXT_DEPTH_MAX; ++i)
        stack.contextPush(i % 4 + 1);
    EXPECT_EQ(stack.depth(), 19);
    try {
        stack.contextPush(1);
        FAIL() << "the twentieth push was accepted";
    } catch (const FatalEnd& end) {
        EXPECT_EQ(end.message, "Too many context pushes...");
    }
    // Nineteen pops must reach port 0 again. Had the refused push left an entry, they would stop
    // at port 1, the first push's target.
    for (int i = 0; i < CONTEXT_DEPTH_MAX; ++i)
        stack.contextPop();
    EXPECT_EQ(ports.selected, 0);
}

TEST_F(ContextStackTest, APopWithoutItsPushEndsTheProgramLeavingTheStateAlone) {
    // One state is planted so that a pop which restored before checking its depth would remove it
    // and be noticed.
    ports.states = {TextFace::FIXED};
    try {
        stack.contextPop();
        FAIL() << "the pop was accepted";
    } catch (const FatalEnd& end) {
        EXPECT_EQ(end.message, "Too many context pops...");
    }
    EXPECT_EQ(ports.states.size(), 1u);
}

} // namespace
} // namespace zt
