// Captions follow the user's regional decimal separator; the banner and the
// section messages always write a point; Qt's own words (a field's context
// menu) are in the user's language. Run once per LANG setting.
#include "screen_test_kit.h"
#include "ui/qt_translation.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace uitest;

class LocaleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void captionsUseTheRegionalSeparator();
    void fieldMenuSpeaksTheUserLanguage();

private:
    QString m_separator;
    QStringList m_menu;           // a field's context menu, as the user reads it
    QString m_translation;        // the Qt translation the program opens
};

void LocaleTest::initTestCase()
{
    // What a user with this setting sees between whole part and fraction.
    const QByteArray lang = qgetenv("LANG");
    if (lang.startsWith("ru_RU")) {
        m_separator = u","_s;
        m_menu = QStringList{u"Отменить действие"_s, u"Повторить действие"_s, u"Вырезать"_s,
                             u"Копировать"_s, u"Вставить"_s, u"Удалить"_s, u"Выделить всё"_s};
        m_translation = ui::qtTranslationsFolder() + u"/qtbase_ru.qm"_s;
    } else if (lang.startsWith("en_US")) {
        m_separator = u"."_s;
        m_menu = QStringList{u"Undo"_s, u"Redo"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s, u"Delete"_s,
                             u"Select All"_s};
    } else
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

void LocaleTest::fieldMenuSpeaksTheUserLanguage()
{
    // As the program does at its start, once the application is made.
    QCOMPARE(QDir::cleanPath(ui::installQtTranslation(*QCoreApplication::instance())),
             QDir::cleanPath(m_translation));
    auto flow = startedFlow();
    QVERIFY(run(*flow, {"Form3.Command1"}));
    QLineEdit *text = field(*flow, u"Form1.Text8"_s);
    QVERIFY(text);
    // The menu a right click opens, read from the screen as it pops up.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), text->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(text, &click);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // "&Вырезать\tCtrl+X": the accelerator mark and the shortcut aside.
        entries << action->text().section(u'\t', 0, 0).remove(u'&');
    }
    menu->close();
    QCOMPARE(entries, m_menu);
}

QTEST_MAIN(LocaleTest)
#include "locale_test.moc"
