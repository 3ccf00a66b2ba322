#pragma once

#include <functional>
#include <string>

namespace zt {

// Kinds of error a math function reports, with the numbers the program's messages use.
constexpr int MATH_ERROR_DOMAIN = 1;      // an argument outside the function's domain
constexpr int MATH_ERROR_SINGULARITY = 2; // a pole: the exact result is infinite
constexpr int MATH_ERROR_OVERFLOW = 3;    // the result is too large for a double
constexpr int MATH_ERROR_UNDERFLOW = 4;   // the result is too small for a double
constexpr int MATH_ERROR_TOTAL_PRECISION_LOSS = 5;
constexpr int MATH_ERROR_PARTIAL_PRECISION_LOSS = 6;

// What a math function reports when it fails: the kind, the function's name, its arguments
// (the second 0 for functions of one argument) and the result it gave.
struct MathError {
    int kind = 0;
    const char* function = "";
    double arg1 = 0.0;
    double arg2 = 0.0;
    double result = 0.0;
};

// The word for a kind: "domain", "singularity", "overflow", "underflow", "total prec loss",
// "partial prec loss", or "unknown" for any other number.
const char* mathErrorWord(int kind);

// The text the program ends with on a math error: "MATH ERROR (domain)" and a newline.
std::string mathErrorMessage(int kind);

// The one routine told of every math error (the program ends there; see the shell). Without
// one, a failing function simply answers its default result.
using MathErrorHook = std::function<void(const MathError&)>;
void setMathErrorHook(MathErrorHook hook);

// Masks all floating-point exceptions, so that invalid operations, division by zero,
// overflow, underflow and inexact results give their default results instead of traps.
void maskFloatingPointExceptions();

// The math functions the program calls, checked: each watches the floating-point status
// flags around the library call and reports a domain, pole, overflow or underflow error to
// the hook before it answers the library's result.
namespace math {
double sqrt(double x);
double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);
double acos(double x);
double atan(double x);
double atan2(double y, double x);
double exp(double x);
double log(double x);
double log10(double x);
double pow(double x, double y);
double fmod(double x, double y);
} // namespace math

} // namespace zt
