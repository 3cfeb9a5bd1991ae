// Captions follow the user's regional decimal separator; the banner and the
// section messages always write a point. Run once per LANG setting.
#include "screen_test_kit.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace uitest;

class LocaleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void captionsUseTheRegionalSeparator();

private:
    QString m_separator;
};

void LocaleTest::initTestCase()
{
    // What a user with this setting sees between whole part and fraction.
    const QByteArray lang = qgetenv("LANG");
    if (lang.startsWith("ru_RU"))
        m_separator = u","_s;
    else if (lang.startsWith("en_US"))
        m_separator = u"."_s;
    else
        QFAIL(qPrintable("run with LANG=ru_RU.UTF-8 or LANG=en_US.UTF-8, not " + lang));
}

void LocaleTest::captionsUseTheRegionalSeparator()
{
    auto flow = startedFlow();
    ModalAnswerer answerer;
    QVERIFY(run(*flow, {"Form3.Command1", "Form1.Command4", "Form1.Text8=8.5", "Form1.Command1",
                        "Form3.Command1", "Form1.Text8=8.0", "Form1.Command1"}));
    QVERIFY(!answerer.watchdogFired());

    auto shown = [&](const char *name) { return caption(*flow, QString::fromLatin1(name)); };
    const QString s = m_separator;
    QCOMPARE(shown("Form3.Label4"), "0" + s + "0256");
    QCOMPARE(shown("Form3.Label8"), "22" + s + "9376");
    QCOMPARE(shown("Form3.Label20"), "372" + s + "04608");
    QCOMPARE(shown("Form3.Label31"), "0" + s + "6");
    QCOMPARE(shown("Form1.Label18"), "86" + s + "52");
    QCOMPARE(shown("Form1.Label25"), "26" + s + "85");
    QCOMPARE(shown("Form3.Label3"), u"22000"_s);

    // The banner writes the speed with a point whatever the setting.
    QVERIFY2(shown("Form3.Label1").endsWith(u"   8.5 м/с Дымосос ДН-19   8 м/с Дымосос ДН-19"),
             qPrintable(shown("Form3.Label1")));
    QCOMPARE(answerer.messages().value(0).text, u"УЧАСТОК 1 ТРУБА СОПРОТИВЛЕНИЕ =  86.5242 СКОРОСТЬ = 21"_s);
}

QTEST_MAIN(LocaleTest)
#include "locale_test.moc"
