#include "common/math_errors.h"

#include <cfenv>
#include <cmath>
#include <utility>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace zt {
namespace {

MathErrorHook& hookSlot() {
    static MathErrorHook hook;
    return hook;
}

// The floating-point status flags around one call. On x86 the double functions work in the SSE
// unit, whose status register is read and cleared in a few cycles; the portable floating-point
// environment calls cost some 200 ns, too slow for the plot's per-report arithmetic.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
constexpr unsigned SSE_INVALID = 0x01;
constexpr unsigned SSE_DIVIDE_BY_ZERO = 0x04;
constexpr unsigned SSE_OVERFLOW = 0x08;
constexpr unsigned SSE_UNDERFLOW = 0x10;
constexpr unsigned SSE_ERRORS = SSE_INVALID | SSE_DIVIDE_BY_ZERO | SSE_OVERFLOW | SSE_UNDERFLOW;

// Writing the register stalls the processor, so it is written only when an error flag stands
// (the inexact flag, raised by nearly every call, is no error and may stay).
void clearFlags() {
    const unsigned csr = _mm_getcsr();
    if (csr & SSE_ERRORS)
        _mm_setcsr(csr & ~SSE_ERRORS);
}

int raisedKind() {
    const unsigned flags = _mm_getcsr();
    if (flags & SSE_INVALID)
        return MATH_ERROR_DOMAIN;
    if (flags & SSE_DIVIDE_BY_ZERO)
        return MATH_ERROR_SINGULARITY;
    if (flags & SSE_OVERFLOW)
        return MATH_ERROR_OVERFLOW;
    if (flags & SSE_UNDERFLOW)
        return MATH_ERROR_UNDERFLOW;
    return 0;
}
#else
void clearFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

int raisedKind() {
    const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW);
    if (flags & FE_INVALID)
        return MATH_ERROR_DOMAIN;
    if (flags & FE_DIVBYZERO)
        return MATH_ERROR_SINGULARITY;
    if (flags & FE_OVERFLOW)
        return MATH_ERROR_OVERFLOW;
    if (flags & FE_UNDERFLOW)
        return MATH_ERROR_UNDERFLOW;
    return 0;
}
#endif

void report(const char* name, double arg1, double arg2, double result) {
    const int kind = raisedKind();
    if (kind != 0 && hookSlot())
        hookSlot()(MathError{kind, name, arg1, arg2, result});
}

// The arguments pass through volatile copies so that the compiler can neither evaluate the
// call at compile time (which raises no flag) nor move it past the flag test.
double checked(const char* name, double (*function)(double), double x) {
    volatile double in = x;
    clearFlags();
    const double result = function(in);
    report(name, x, 0.0, result);
    return result;
}

double checked(const char* name, double (*function)(double, double), double x, double y) {
    volatile double in1 = x;
    volatile double in2 = y;
    clearFlags();
    const double result = function(in1, in2);
    report(name, x, y, result);
    return result;
}

} // namespace

const char* mathErrorWord(int kind) {
    switch (kind) {
    case MATH_ERROR_DOMAIN:
        return "domain";
    case MATH_ERROR_SINGULARITY:
        return "singularity";
    case MATH_ERROR_OVERFLOW:
        return "overflow";
    case MATH_ERROR_UNDERFLOW:
        return "underflow";
    case MATH_ERROR_TOTAL_PRECISION_LOSS:
        return "total prec loss";
    case MATH_ERROR_PARTIAL_PRECISION_LOSS:
        return "partial prec loss";
    default:
        return "unknown";
    }
}

std::string mathErrorMessage(int kind) {
    return std::string("MATH ERROR (") + mathErrorWord(kind) + ")\n";
}

void setMathErrorHook(MathErrorHook hook) {
    hookSlot() = std::move(hook);
}

void maskFloatingPointExceptions() {
    // The C library starts with every exception masked; this makes it so whatever a library
    // loaded before us changed, and clears any flag already raised.
    fenv_t environment;
    std::feholdexcept(&environment);
    std::feclearexcept(FE_ALL_EXCEPT);
}

namespace math {
double sqrt(double x) {
    return checked("sqrt", &::sqrt, x);
}
double sin(double x) {
    return checked("sin", &::sin, x);
}
double cos(double x) {
    return checked("cos", &::cos, x);
}
double tan(double x) {
    return checked("tan", &::tan, x);
}
double asin(double x) {
    return checked("asin", &::asin, x);
}
double acos(double x) {
    return checked("acos", &::acos, x);
}
double atan(double x) {
    return checked("atan", &::atan, x);
}
double atan2(double y, double x) {
    return checked("atan2", &::atan2, y, x);
}
double exp(double x) {
    return checked("exp", &::exp, x);
}
double log(double x) {
    return checked("log", &::log, x);
}
double log10(double x) {
    return checked("log10", &::log10, x);
}
double pow(double x, double y) {
    return checked("pow", &::pow, x, y);
}
double fmod(double x, double y) {
    return checked("fmod", &::fmod, x, y);
}
} // namespace math

} // namespace zt
