// The chart's exhauster model against what a centrifugal exhauster with
// inlet guide vanes does: about 450 daPa with 0.85 at the best flow
// (kBestFlow, 80 thousand m3/h), no efficiency above that, pressure falling
// as the vanes close, power N = Q·P/η rising with flow, every drawn curve
// above zero pressure and every contour closing within the drawn range.
#include "exhauster_model.h"

#include <QTest>

namespace ex = gen::exhauster;

class ExhausterModelTest : public QObject {
    Q_OBJECT

private slots:
    void bestPointOfOpenVanes();
    void efficiencyNeverAboveBestPoint();
    void closingVanesLowersPressure_data();
    void closingVanesLowersPressure();
    void powerIsFlowTimesPressureOverEfficiency_data();
    void powerIsFlowTimesPressureOverEfficiency();
    void powerRisesWithFlow();
    void drawnCurvesStayAboveZeroPressure();
    void efficiencyContoursCloseWithinTheVaneRange_data();
    void efficiencyContoursCloseWithinTheVaneRange();
};

void ExhausterModelTest::bestPointOfOpenVanes()
{
    QVERIFY(std::abs(ex::openPressure(ex::kBestFlow) - 450.0) < 5.0);
    QCOMPARE(ex::efficiency(ex::kBestFlow, 0), 0.85);
    // About 118 kW at the best point: 22.2 m3/s × 4500 Pa / 0.85.
    QVERIFY(std::abs(ex::openPower(ex::kBestFlow) - 117.6) < 1.0);
}

void ExhausterModelTest::efficiencyNeverAboveBestPoint()
{
    for (int vane = 0; vane <= 70; vane += 5)
        for (double x = 0.0; x <= 2.0; x += 0.05) {
            const double q = x * ex::kBestFlow * ex::bestFlowFactor(vane);
            const double eta = ex::efficiency(q, vane);
            QVERIFY2(eta >= -1e-12 && eta <= 0.85 + 1e-12,
                     qPrintable(QStringLiteral("vane %1°, q %2: %3").arg(vane).arg(q).arg(eta)));
        }
}

void ExhausterModelTest::closingVanesLowersPressure_data()
{
    QTest::addColumn<double>("flow");
    QTest::newRow("low flow") << 20.0;
    QTest::newRow("best flow") << 80.0;
    QTest::newRow("high flow") << 130.0;
}

void ExhausterModelTest::closingVanesLowersPressure()
{
    QFETCH(double, flow);
    for (int vane = 10; vane <= 70; vane += 10)
        QVERIFY2(ex::pressure(flow, vane) < ex::pressure(flow, vane - 10),
                 qPrintable(QStringLiteral("at %1°").arg(vane)));
}

void ExhausterModelTest::powerIsFlowTimesPressureOverEfficiency_data()
{
    QTest::addColumn<double>("flow");
    QTest::newRow("q 30") << 30.0;
    QTest::newRow("q 80") << 80.0;
    QTest::newRow("q 130") << 130.0;
}

void ExhausterModelTest::powerIsFlowTimesPressureOverEfficiency()
{
    QFETCH(double, flow);
    const double watts = flow * 1000.0 / 3600.0 * ex::openPressure(flow) * 10.0
                         / ex::efficiency(flow, 0);
    QVERIFY(std::abs(ex::openPower(flow) - watts / 1000.0) < 1e-9 * watts);
}

void ExhausterModelTest::powerRisesWithFlow()
{
    // Finite at shut-off, then rising over the whole drawn range.
    const double end = ex::kCurveEnd * ex::kBestFlow;
    double previous = ex::openPower(0);
    QVERIFY(previous > 0 && previous < ex::openPower(ex::kBestFlow));
    for (double q = 5; q <= end; q += 5) {
        const double n = ex::openPower(q);
        QVERIFY2(n > previous, qPrintable(QStringLiteral("q %1").arg(q)));
        previous = n;
    }
}

void ExhausterModelTest::drawnCurvesStayAboveZeroPressure()
{
    for (int vane = 0; vane <= 70; vane += 10)
        for (double x = ex::kCurveStart; x <= ex::kCurveEnd + 1e-9; x += 0.05) {
            const double q = x * ex::kBestFlow * ex::bestFlowFactor(vane);
            QVERIFY2(ex::pressure(q, vane) > 50.0,
                     qPrintable(QStringLiteral("vane %1°, q %2").arg(vane).arg(q)));
        }
}

void ExhausterModelTest::efficiencyContoursCloseWithinTheVaneRange_data()
{
    QTest::addColumn<double>("level");
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("0.6") << 0.6;
    QTest::newRow("0.7") << 0.7;
    QTest::newRow("0.8") << 0.8;
}

void ExhausterModelTest::efficiencyContoursCloseWithinTheVaneRange()
{
    QFETCH(double, level);
    const double tip = ex::vaneAtPeakEfficiency(level);
    QVERIFY(tip > 0 && tip <= ex::kMaxVaneAngle);
    QVERIFY(std::abs(ex::peakEfficiency(tip) - level) < 1e-12);
    // Both crossings of the open-vane curve lie within its drawn range.
    const double half = std::sqrt(1.0 - level / ex::peakEfficiency(0));
    QVERIFY(1.0 - half >= ex::kCurveStart);
    QVERIFY(1.0 + half <= ex::kCurveEnd);
}

QTEST_APPLESS_MAIN(ExhausterModelTest)
#include "exhauster_model_test.moc"
