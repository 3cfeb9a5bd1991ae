// Characteristic of the smoke exhauster as the chart draws it, at the rated
// 1000 min^-1 and the chart's gas conditions (t = 100 °C, 760 mm Hg).
// Flow q in thousands of m3/h, pressure in daPa, power in kW, guide-vane
// angle in degrees. Other speeds follow the fan laws.
#pragma once

#include <cmath>
#include <numbers>

namespace gen::exhauster {

constexpr double kRatedSpeed = 1000.0;  // min^-1
constexpr double kBestFlow = 80.0;      // open vanes, rated speed
constexpr double kMaxVaneAngle = 70.0;

// Open vanes: 500 daPa at shut-off, a gentle hump, 450 daPa at best flow.
inline double openPressure(double q) { return 500.0 + 1.823 * q - 0.0306 * q * q; }

// Closing the inlet vanes pre-swirls the gas: the Euler head drops in
// proportion to q·tanθ, and the vane losses grow with (q·tanθ)².
inline double pressure(double q, double vaneDegrees)
{
    const double s = std::tan(vaneDegrees * std::numbers::pi / 180.0);
    return openPressure(q) - 1.2 * q * s - 0.01325 * q * q * s * s;
}

// The best point moves to smaller flow and lower efficiency as vanes close.
inline double bestFlowFactor(double vaneDegrees)
{
    return 1.0 - 0.66 * std::pow(vaneDegrees / kMaxVaneAngle, 1.2);
}
inline double peakEfficiency(double vaneDegrees)
{
    const double a = vaneDegrees / kMaxVaneAngle;
    return 0.85 - 0.40 * a * a;
}

// Vane angle at which the peak efficiency has fallen to `level`: the tip of
// that efficiency's contour.
inline double vaneAtPeakEfficiency(double level)
{
    return kMaxVaneAngle * std::sqrt((0.85 - level) / 0.40);
}

// Each vane curve is drawn over this working range of relative flow.
constexpr double kCurveStart = 0.3;
constexpr double kCurveEnd = 1.7;

// Flow relative to the best flow at this vane angle.
inline double relativeFlow(double q, double vaneDegrees)
{
    return q / (kBestFlow * bestFlowFactor(vaneDegrees));
}

// Zero at shut-off and at twice the best flow, the peak in between.
inline double efficiency(double q, double vaneDegrees)
{
    const double x = relativeFlow(q, vaneDegrees);
    return peakEfficiency(vaneDegrees) * x * (2.0 - x);
}

// Shaft power N = Q·P / η. Written with η expanded so it stays finite at
// shut-off, where a real fan still draws about half its best-point power.
inline double openPower(double q)
{
    const double x = relativeFlow(q, 0.0);
    // q [1000 m3/h] / 3.6 = m3/s; P [daPa] * 10 = Pa; W / 1000 = kW.
    return kBestFlow / 3.6 * openPressure(q) * 10.0 / (peakEfficiency(0.0) * (2.0 - x)) / 1000.0;
}

// Fan laws from the rated speed to `speed`.
inline double flowAt(double q, double speed) { return q * speed / kRatedSpeed; }
inline double pressureAt(double p, double speed)
{
    const double k = speed / kRatedSpeed;
    return p * k * k;
}
inline double powerAt(double n, double speed)
{
    const double k = speed / kRatedSpeed;
    return n * k * k * k;
}

}  // namespace gen::exhauster
