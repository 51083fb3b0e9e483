#include "platform/core/deterministic_math.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace arena::det {
namespace {

// pi/2 split in two so that k * kPio2Hi is exact for the k we meet.
constexpr double kPio2Hi = 1.57079632673412561417e+00;  // 33 significant bits
constexpr double kPio2Lo = 6.07710050650619224932e-11;
constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPio2 = 1.57079632679489655800e+00;
constexpr double kPio4 = 7.85398163397448278999e-01;
constexpr double kLn2Hi = 6.93147180369123816490e-01;  // ln 2 split likewise
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// The series below shrink term by term. A term under a quarter of the
// sum's unit in the last place (taken in the binade below, should the sum
// be a power of two) rounds away whichever side it is added on, and so does
// every later one: stopping there gives the bits of the whole sum.
bool negligible(double term, double sum) { return std::fabs(term) * 0x1p55 < std::fabs(sum); }

// The series' divisors, (2n)(2n + 1) for sine and (2n - 1)(2n) for cosine:
// small whole numbers, exact as doubles, so dividing by the table's entry is
// dividing by the product.
constexpr int kTerms = 12;
constexpr auto kSinDivisors = [] {
  std::array<double, kTerms + 1> d{};
  for (int n = 1; n <= kTerms; ++n) d[static_cast<std::size_t>(n)] = static_cast<double>((2 * n) * (2 * n + 1));
  return d;
}();
constexpr auto kCosDivisors = [] {
  std::array<double, kTerms + 1> d{};
  for (int n = 1; n <= kTerms; ++n) d[static_cast<std::size_t>(n)] = static_cast<double>((2 * n - 1) * (2 * n));
  return d;
}();

// Taylor series on |r| <= pi/4, to the term below 1e-17. A term times -r^2
// is minus the term times r^2, to the bit.
double sinKernel(double r) {
  const double minusR2 = -(r * r);
  double sum = 0;
  double term = r;
  for (std::size_t n = 1; n <= kTerms && !negligible(term, sum); ++n) {
    sum += term;
    term = term * minusR2 / kSinDivisors[n];
  }
  return sum;
}

double cosKernel(double r) {
  const double minusR2 = -(r * r);
  double sum = 0;
  double term = 1;
  for (std::size_t n = 1; n <= kTerms && !negligible(term, sum); ++n) {
    sum += term;
    term = term * minusR2 / kCosDivisors[n];
  }
  return sum;
}

// Both series in one loop, so that the two chains of divisions overlap. The
// one that is done first goes on until the other is: its later terms round
// away as its stopping term did, so its bits are those it stopped at.
void sinCosKernel(double r, double& s, double& c) {
  const double minusR2 = -(r * r);
  double sinSum = 0, cosSum = 0;
  double sinTerm = r, cosTerm = 1;
  for (std::size_t n = 1; n <= kTerms && !(negligible(sinTerm, sinSum) && negligible(cosTerm, cosSum)); ++n) {
    sinSum += sinTerm;
    cosSum += cosTerm;
    sinTerm = sinTerm * minusR2 / kSinDivisors[n];
    cosTerm = cosTerm * minusR2 / kCosDivisors[n];
  }
  s = sinSum;
  c = cosSum;
}

// x = k * pi/2 + r with |r| <= pi/4 (about, for |x| up to ~1e9).
double reduce(double x, long long& k) {
  const double q = std::nearbyint(x * kTwoOverPi);
  k = static_cast<long long>(q);
  return (x - q * kPio2Hi) - q * kPio2Lo;
}

// The atan series' divisors 1, -3, 5, -7, ...: dividing by the signed one
// gives the bits of the term, negated every other time.
constexpr int kAtanTerms = 24;
constexpr auto kAtanDivisors = [] {
  std::array<double, kAtanTerms> d{};
  for (int n = 0; n < kAtanTerms; ++n) {
    d[static_cast<std::size_t>(n)] = static_cast<double>(n % 2 == 0 ? 2 * n + 1 : -(2 * n + 1));
  }
  return d;
}();

// atan on [0, tan(pi/8)], from its series after halving the angle once more.
double atanKernel(double t) {
  // atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))); the new argument is below 0.21.
  const double u = t / (1.0 + std::sqrt(1.0 + t * t));
  const double u2 = u * u;
  double sum = 0;
  double power = u;
  for (std::size_t n = 0; n < kAtanTerms; ++n) {
    const double term = power / kAtanDivisors[n];
    if (negligible(term, sum)) break;
    sum += term;
    power *= u2;
  }
  return 2.0 * sum;
}

// Float answers from short fixed series. A float is the rounding of the
// full series' double; the short series lands within kNear (relative) of
// that double, far inside a float's last place, so when the short value
// widened by kNear either way rounds to one float, the full value rounds to
// it too (rounding is monotone). Only values within kNear of a point
// halfway between two floats (about one in a thousand) take the full series.
//
// The bounds: on |r| <= 0.8 the sine's series cut after r^11 is off by at
// most r^13/13! (below 2^-36 of the sine), the cosine's after r^12 by
// r^14/14!; the arc tangent's, cut after u^13 on |u| <= 0.21, by u^15/15
// (below 2^-36 of atan u), which the steps round it only shrink relative to
// the result. Rounding in either series adds a few 2^-53. kNear leaves a
// factor of eight over their sum.
constexpr double kNear = 0x1p-33;

bool settles(double v) {
  const double margin = std::fabs(v) * kNear;
  return static_cast<float>(v - margin) == static_cast<float>(v + margin);
}

// 1/(2n+1)! and 1/(2n)! with alternating signs, from n = 1.
constexpr double kS3 = -1.0 / 6, kS5 = 1.0 / 120, kS7 = -1.0 / 5040, kS9 = 1.0 / 362880,
                 kS11 = -1.0 / 39916800;
constexpr double kC2 = -1.0 / 2, kC4 = 1.0 / 24, kC6 = -1.0 / 720, kC8 = 1.0 / 40320, kC10 = -1.0 / 3628800,
                 kC12 = 1.0 / 479001600;

bool shortSinCos(double x, double& s, double& c) {
  long long k = 0;
  const double r = reduce(x, k);
  if (!(std::fabs(r) <= 0.8) || r == 0) return false;
  const double r2 = r * r;
  const double sr = r + r * r2 * (kS3 + r2 * (kS5 + r2 * (kS7 + r2 * (kS9 + r2 * kS11))));
  const double cr = 1 + r2 * (kC2 + r2 * (kC4 + r2 * (kC6 + r2 * (kC8 + r2 * (kC10 + r2 * kC12)))));
  switch (k & 3) {
    case 0: s = sr, c = cr; break;
    case 1: s = cr, c = -sr; break;
    case 2: s = -sr, c = -cr; break;
    default: s = -cr, c = sr; break;
  }
  return settles(s) && settles(c);
}

// atanKernel with the series cut after u^13.
double shortAtanKernel(double t) {
  const double u = t / (1.0 + std::sqrt(1.0 + t * t));
  const double u2 = u * u;
  const double sum =
      u + u * u2 * (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7 + u2 * (1.0 / 9 + u2 * (-1.0 / 11 + u2 * (1.0 / 13))))));
  return 2.0 * sum;
}

// atan(x) for a finite x by the same steps as atan(double), the short kernel inside.
double shortAtan(double x) {
  const double a = std::fabs(x);
  const double b = a > 1 ? 1.0 / a : a;
  const double inner = b > 0.41421356237309503 ? kPio4 + shortAtanKernel((b - 1) / (b + 1)) : shortAtanKernel(b);
  const double result = a > 1 ? kPio2 - inner : inner;
  return std::copysign(result, x);
}

}  // namespace

double sin(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  long long k = 0;
  const double r = reduce(x, k);
  switch (k & 3) {
    case 0: return sinKernel(r);
    case 1: return cosKernel(r);
    case 2: return -sinKernel(r);
    default: return -cosKernel(r);
  }
}

double cos(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  long long k = 0;
  const double r = reduce(x, k);
  switch (k & 3) {
    case 0: return cosKernel(r);
    case 1: return -sinKernel(r);
    case 2: return -cosKernel(r);
    default: return sinKernel(r);
  }
}

void sinCos(double x, double& s, double& c) {
  if (!std::isfinite(x)) {
    s = c = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  long long k = 0;
  const double r = reduce(x, k);
  double sr = 0, cr = 0;
  sinCosKernel(r, sr, cr);
  switch (k & 3) {
    case 0: s = sr, c = cr; break;
    case 1: s = cr, c = -sr; break;
    case 2: s = -sr, c = -cr; break;
    default: s = -cr, c = sr; break;
  }
}

double tan(double x) {
  // One reduction for both: sinCos gives the bits of sin and of cos.
  double s = 0, c = 0;
  sinCos(x, s, c);
  return s / c;
}

double atan(double x) {
  if (std::isnan(x)) return x;
  const double a = std::fabs(x);
  // Above 1: atan(a) = pi/2 - atan(1/a) (infinity gives pi/2). Then above
  // tan(pi/8): atan(b) = pi/4 + atan((b - 1) / (b + 1)).
  const double b = a > 1 ? 1.0 / a : a;
  const double inner = b > 0.41421356237309503 ? kPio4 + atanKernel((b - 1) / (b + 1)) : atanKernel(b);
  const double result = a > 1 ? kPio2 - inner : inner;
  return std::copysign(result, x);
}

double atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0 && y == 0) return std::signbit(x) ? std::copysign(kPi, y) : std::copysign(0.0, y);
  if (x == 0) return y > 0 ? kPio2 : -kPio2;
  const double angle = atan(y / x);
  if (x > 0) return angle;
  return y >= 0 && !std::signbit(y) ? angle + kPi : angle - kPi;
}

double asin(double x) {
  if (!(x >= -1 && x <= 1)) return std::numeric_limits<double>::quiet_NaN();
  return atan2(x, std::sqrt((1 - x) * (1 + x)));
}

double exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.78) return std::numeric_limits<double>::infinity();
  if (x < -745.2) return 0;
  // x = k ln2 + r, |r| <= ln2 / 2; exp(x) = 2^k exp(r).
  const double q = std::nearbyint(x * kInvLn2);
  const double r = (x - q * kLn2Hi) - q * kLn2Lo;
  double sum = 0;
  double term = 1;
  for (int n = 1; n <= 18; ++n) {
    sum += term;
    term = term * r / static_cast<double>(n);
  }
  return std::ldexp(sum, static_cast<int>(q));
}

void sinCos(float x, float& s, float& c) {
  double sd = 0, cd = 0;
  if (!std::isfinite(x) || !shortSinCos(x, sd, cd)) sinCos(static_cast<double>(x), sd, cd);
  s = static_cast<float>(sd);
  c = static_cast<float>(cd);
}

float atan(float x) {
  if (std::isfinite(x) && x != 0) {
    const double v = shortAtan(x);
    if (settles(v)) return static_cast<float>(v);
  }
  return static_cast<float>(atan(static_cast<double>(x)));
}

float atan2(float y, float x) {
  // Zeros, infinities and NaNs take atan2(double)'s own cases.
  if (std::isfinite(x) && std::isfinite(y) && x != 0 && y != 0) {
    const double yd = y, xd = x;
    const double angle = shortAtan(yd / xd);
    const double v = xd > 0 ? angle : yd > 0 ? angle + kPi : angle - kPi;
    if (settles(v)) return static_cast<float>(v);
  }
  return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}

}  // namespace arena::det
