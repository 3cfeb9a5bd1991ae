// The section messages of a separator run as the program shows them: the
// text in the classic dialog font (the design's MS Sans Serif, 8.25 pt, not
// bold, drawn by its stand-in where the system lacks it), and, under a
// style that puts icons on dialog buttons, the OK button with its text
// alone, as on every other desktop.
#include "screen_test_kit.h"

#include "ui/font_families.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace uitest;

namespace {

const QColor kMarker(255, 0, 255);

// Gives dialog buttons icons, and an OK icon that no button draws otherwise.
class ButtonsWithIcons : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        if (which == SP_DialogOkButton) {
            QPixmap marker(16, 16);
            marker.fill(kMarker);
            return QIcon(marker);
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

int markerPixels(QWidget *w)
{
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == kMarker;
    return n;
}

// What one section message showed.
struct Shown {
    QString family;       // asked for
    QString drawnFamily;  // what the system drew
    qreal points = 0;
    bool bold = true;
    bool iconless = false;
    int marker = -1;
    int width = 0;
    int plainWidth = 0;
};

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sectionMessages();
};

void MessageBoxTest::initTestCase()
{
    QApplication::setStyle(new ButtonsWithIcons);
    // The style does what it says: a plain button box shows the icon.
    QDialogButtonBox plain(QDialogButtonBox::Ok);
    QPushButton *ok = plain.button(QDialogButtonBox::Ok);
    QVERIFY(!ok->icon().isNull());
    ok->resize(ok->sizeHint());
    QVERIFY(markerPixels(ok) > 50);
}

void MessageBoxTest::sectionMessages()
{
    // The whole program, as main() runs it, so that the font is the one the
    // program sets up for whatever has none of its own.
    ModalAnswerer answerer;
    QList<Shown> seen;
    answerer.onMessage = [&](const Message &) {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QPushButton *ok = box ? qobject_cast<QPushButton *>(box->button(QMessageBox::Ok)) : nullptr;
        auto *label = box ? box->findChild<QLabel *>(u"qt_msgbox_label"_s) : nullptr;
        if (!ok || !label || label->text() != box->text()) {
            seen << Shown{};
            return;
        }
        // As wide as a button of the same text, style and font without an icon.
        QPushButton plain(ok->text());
        plain.setStyle(ok->style());
        plain.setFont(ok->font());
        const QFont font = label->font();
        seen << Shown{font.family(), QFontInfo(font).family(), font.pointSizeF(), font.bold(),
                      ok->icon().isNull(), markerPixels(ok), ok->sizeHint().width(),
                      plain.sizeHint().width()};
    };
    QCOMPARE(runWholeProgram({"Form3.Command1", "Form1.Command4", "Form1.Command2"}), 0);
    QVERIFY(!answerer.watchdogFired());
    QCOMPARE(seen.size(), 7);
    const QString sans = QString::fromLatin1(ui::drawnSansFamilies().front());
    for (const Shown &m : seen) {
        QCOMPARE(m.family, sans);
        QCOMPARE(m.drawnFamily, kSansDrawn);
        QCOMPARE(m.points, 8.25);
        QVERIFY(!m.bold);
        QCOMPARE(m.marker, 0);
        QVERIFY(m.iconless);
        QCOMPARE(m.width, m.plainWidth);
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(u"stray window "_s + w->objectName()));
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
