// The section messages under a style that puts icons on dialog buttons: the
// OK button of each shows its text alone, as on every other desktop.
#include "screen_test_kit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>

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

struct OkButton {
    bool iconless = false;
    int marker = -1;
    int width = 0;
    int plainWidth = 0;
};

} // namespace

class MessageBoxTest : public ScreenTest {
    Q_OBJECT
public:
    MessageBoxTest() : ScreenTest({"Form3.Command1"}) {}

private slots:
    void initTestCase();
    void okButtonHasNoIcon();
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

void MessageBoxTest::okButtonHasNoIcon()
{
    ModalAnswerer answerer;
    QList<OkButton> seen;
    answerer.onMessage = [&](const Message &) {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QPushButton *ok = box ? qobject_cast<QPushButton *>(box->button(QMessageBox::Ok)) : nullptr;
        if (!ok) {
            seen << OkButton{};
            return;
        }
        // As wide as a button of the same text, style and font without an icon.
        QPushButton plain(ok->text());
        plain.setStyle(ok->style());
        plain.setFont(ok->font());
        seen << OkButton{ok->icon().isNull(), markerPixels(ok), ok->sizeHint().width(),
                         plain.sizeHint().width()};
    };
    QVERIFY(run(*m_flow, {"Form1.Command4"}));
    QVERIFY(!answerer.watchdogFired());
    QCOMPARE(seen.size(), 7);
    for (const OkButton &b : seen) {
        QCOMPARE(b.marker, 0);
        QVERIFY(b.iconless);
        QCOMPARE(b.width, b.plainWidth);
    }
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
