#pragma once
// Small statistics for pass rates: a confidence interval of a proportion and a
// test of whether two proportions differ.

namespace levelgen {

struct Interval {
    double low = 0, high = 0;
};

// The Wilson score interval of `wins` in `runs` at about 95 % (z = 1.96);
// [0, 1] when there are no runs.
Interval WilsonInterval(long long wins, long long runs, double z = 1.96);

// The two-sided p-value of a pooled two-proportion z-test of w1/n1 against
// w2/n2; 1 when either side has no runs or both rates are 0 or 1 alike.
double TwoProportionP(long long w1, long long n1, long long w2, long long n2);

}  // namespace levelgen
