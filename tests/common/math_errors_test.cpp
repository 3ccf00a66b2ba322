/*
 * Runs the checked math calls and looks at two outcomes: the value answered and the MathError
 * records handed to a hook. The fixture's hook appends to a vector, so a failing call must leave
 * one record there and a good call none. The hook is set through a free function and outlasts a
 * single test, so it is removed after each fixture test, and the test without a fixture clears it
 * first. The words and the message for the error kinds are checked apart from any call.
 */
#include "common/math_errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zt {
namespace {

// Catches what the checked functions report for the life of the fixture.
class MathErrorsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lambda holds the fixture's address, so it must not stay installed once the fixture
        // is gone.
        setMathErrorHook([this](const MathError& e) { reported.push_back(e); });
    }
    // Left in place, the hook would push into a destroyed vector at the next failing call.
    void TearDown() override { setMathErrorHook(nullptr); }

    std::vector<MathError> reported;
};

TEST_F(MathErrorsTest, EachFailingCallIsReportedWithItsKindFunctionAndArguments) {
    struct Case {
        const char* what;
        double (*call)();
        int kind;
        const char* function;
    };
    const Case cases[] = {
        {"sqrt(-1)", [] { return math::sqrt(-1.0); }, MATH_ERROR_DOMAIN, "sqrt"},
        {"acos(2)", [] { return math::acos(2.0); }, MATH_ERROR_DOMAIN, "acos"},
        {"asin(-1.5)", [] { return math::asin(-1.5); }, MATH_ERROR_DOMAIN, "asin"},
        {"log(-3)", [] { return math::log(-3.0); }, MATH_ERROR_DOMAIN, "log"},
        {"fmod(1, 0)", [] { return math::fmod(1.0, 0.0); }, MATH_ERROR_DOMAIN, "fmod"},
        {"pow(-8, 0.5)", [] { return math::pow(-8.0, 0.5); }, MATH_ERROR_DOMAIN, "pow"},
        {"log(0)", [] { return math::log(0.0); }, MATH_ERROR_SINGULARITY, "log"},
        {"log10(0)", [] { return math::log10(0.0); }, MATH_ERROR_SINGULARITY, "log10"},
        {"pow(0, -1)", [] { return math::pow(0.0, -1.0); }, MATH_ERROR_SINGULARITY, "pow"},
        {"exp(1000)", [] { return math::exp(1000.0); }, MATH_ERROR_OVERFLOW, "exp"},
        {"pow(10, 400)", [] { return math::pow(10.0, 400.0); }, MATH_ERROR_OVERFLOW, "pow"},
        {"exp(-1000)", [] { return math::exp(-1000.0); }, MATH_ERROR_UNDERFLOW, "exp"},
    };
    for (const Case& c : cases) {
        // The vector is shared by all rows; cleared here, its size counts this row's call alone.
        reported.clear();
        c.call();
        // An assertion that stops the test, since reported[0] below does not exist when nothing
        // was reported.
        ASSERT_EQ(reported.size(), 1u) << c.what;
        EXPECT_EQ(reported[0].kind, c.kind) << c.what;
        EXPECT_STREQ(reported[0].function, c.function) << c.what;
    }
    reported.clear();
    // A negative base with a fractional exponent has no real result, so the record must hold both
    // arguments and a NaN.
    math::pow(-8.0, 0.5);
    EXPECT_EQ(reported[0].arg1, -8.0);
    EXPECT_EQ(reported[0].arg2, 0.5);
    EXPECT_TRUE(std::isnan(reported[0].result));
}

TEST_F(MathErrorsTest, GoodCallsReportNothingAndAnswerTheLibrarysResult) {
    EXPECT_EQ(math::sqrt(2.0), std::sqrt(2.0));
    EXPECT_EQ(math::atan2(1.0, -1.0), std::atan2(1.0, -1.0));
    EXPECT_EQ(math::cos(37.25 * 0.017453292519943334), std::cos(37.25 * 0.017453292519943334));
    EXPECT_EQ(math::atan(1e300), std::atan(1e300));
    // Both arguments zero is not an error here: the answer is 0 and nothing is reported.
    EXPECT_EQ(math::atan2(0.0, 0.0), 0.0);
    EXPECT_EQ(math::sin(0.0), 0.0);
    EXPECT_EQ(math::tan(0.5), std::tan(0.5));
    EXPECT_EQ(math::log10(1000.0), 3.0);
    // Inexact results are the rule for these functions, never an error.
    EXPECT_EQ(math::exp(1.0), std::exp(1.0));
    // A flag left raised by earlier arithmetic is not blamed on the next call.
    volatile double zero = 0.0;
    // The volatile operand keeps the division at run time, where it raises the divide-by-zero
    // flag; folded by the compiler it would raise none and the check below would prove nothing.
    volatile double inf = 1.0 / zero;
    (void)inf;
    EXPECT_EQ(math::sqrt(4.0), 2.0);
    EXPECT_TRUE(reported.empty());
}

TEST_F(MathErrorsTest, MaskedExceptionsGiveDefaultResultsInsteadOfTraps) {
    maskFloatingPointExceptions();
    volatile double zero = 0.0;
    EXPECT_TRUE(std::isinf(1.0 / zero));
    EXPECT_TRUE(std::isnan(zero / zero));
    EXPECT_TRUE(std::isnan(math::sqrt(-1.0)));
    // The two plain divisions bypass the checked functions, so math::sqrt(-1.0) accounts for the
    // single report.
    EXPECT_EQ(reported.size(), 1u);
}

TEST(MathErrorWords, KindsGiveTheirWordsAndTheEndMessage) {
    const std::pair<int, const char*> words[] = {
        {1, "domain"},    {2, "singularity"},     {3, "overflow"},
        {4, "underflow"}, {5, "total prec loss"}, {6, "partial prec loss"},
        {0, "unknown"},   {7, "unknown"},         {-1, "unknown"}};
    for (auto [kind, word] : words)
        EXPECT_STREQ(mathErrorWord(kind), word) << kind;
    EXPECT_EQ(mathErrorMessage(MATH_ERROR_DOMAIN), "MATH ERROR (domain)\n");
}

TEST(MathErrorHook, WithoutAHookAFailingCallStillAnswersItsDefaultResult) {
    setMathErrorHook(nullptr);
    EXPECT_TRUE(std::isnan(math::sqrt(-1.0)));
    EXPECT_EQ(math::log(0.0), -std::numeric_limits<double>::infinity());
}

} // namespace
} // namespace zt
