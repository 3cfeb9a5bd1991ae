// The one record of every named quantity that the calculations share.
//
// Plain data: the operations read and write its members directly. The
// quantities keep the names of the method so that an engineer who knows it
// recognises them. "General numbers" start empty and count as 0 when read;
// doubles start at 0.
#pragma once

#include <optional>
#include <string>

namespace calc {

class GeneralNumber {
public:
    GeneralNumber() = default;
    GeneralNumber &operator=(double v) { m_value = v; return *this; }
    bool isEmpty() const { return !m_value.has_value(); }
    // An empty number counts as 0 wherever a number is taken from it.
    double value() const { return m_value.value_or(0.0); }
    operator double() const { return value(); }

private:
    std::optional<double> m_value;
};

struct CalculationState {
    GeneralNumber Re;
    GeneralNumber skorost;   // incoming flow speed, m/s; also read by the scheme opening
    GeneralNumber lamda;     // friction coefficient
    double log10Re = 0;
    GeneralNumber P_DINAM;   // dynamic head of the main line
    double RO = 0;           // gas density
    GeneralNumber L1, L2, L3;
    GeneralNumber D1, D2, D3;
    GeneralNumber DH1, DH2;
    double DH3 = 0;
    GeneralNumber DHUGOL;    // loss of the 90-degree turns
    GeneralNumber SUMMA_DH;
    GeneralNumber DHDN19;    // pressure the exhauster makes available
    double zapas = 0;        // margin of whichever calculation ran last
    GeneralNumber L4, L5, L6, L7;
    GeneralNumber D4, D5, D6;
    double D7 = 0;
    GeneralNumber dhs1, dhs2, dhs3, dhs4, dhs5, dhs6;
    double dhs7 = 0;
    GeneralNumber f1, F3, f2, f4, f5, F6;  // flow areas of separator rows
    GeneralNumber sum_delta;
    GeneralNumber skor_1, skor_2, skor_3, skor_4, skor_5, skor_6;
    double skor_7 = 0;
    std::string PISHEM;      // the section message shown last
};

} // namespace calc
