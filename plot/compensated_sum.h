#pragma once

#include <cmath>

namespace zt {

// A running sum that keeps the rounding error of every addition and adds it back (Neumaier's
// form of Kahan's summation): a million small terms sum as exactly as a handful do, which the
// statistics of a day's fixes need. Reads and assigns as a plain double.
class CompensatedSum {
  public:
    CompensatedSum() = default;
    CompensatedSum(double value) : sum_(value) {}
    CompensatedSum& operator=(double value) {
        sum_ = value;
        compensation_ = 0.0;
        return *this;
    }

    CompensatedSum& operator+=(double term) {
        const double next = sum_ + term;
        // Whichever of the two is smaller lost its low bits in the addition.
        if (std::fabs(sum_) >= std::fabs(term))
            compensation_ += (sum_ - next) + term;
        else
            compensation_ += (term - next) + sum_;
        sum_ = next;
        return *this;
    }

    operator double() const { return sum_ + compensation_; }

  private:
    double sum_ = 0.0;
    double compensation_ = 0.0;
};

} // namespace zt
