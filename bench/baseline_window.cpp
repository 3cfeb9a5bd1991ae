// The bare-window baseline for the start-up benchmark: what Qt Widgets costs
// for the results screen's content and nothing more. One window with the
// same title, 30 opaque coloured labels with Cyrillic captions in the same
// fonts, one button and the exhauster chart from the resources, maximized.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace {

QFont serif(qreal points, bool bold, bool italic)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void colour(QWidget *w, const QColor &back, const QColor &text)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, text);
    w->setPalette(pal);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЕТА"));
    colour(&window, QColor(192, 255, 192), Qt::black);
    window.resize(792, 573);

    // Captions of the same kind and length as the results screen's, so that
    // both lay out and rasterise about the same glyphs.
    static const char *const kCaptions[] = {
        "Программа в разработке !Расчет при скорости потока ",
        "Сопротивления основной магистрали",
        "Сопротивления сепаратора (расчитываются по температуре выхода",
        "Число Рейнольдса", "коэф. сопротивления", "Динамический напор", "Участок 1",
        "Участок 2", "Участок 3", "Повороты 90 град", "Сумма для основной магистрали",
        "Запас по давлению", "Участок 1(прямолинейный)", "Участок 2(Диффузор)",
        "Участок 3(прямолинейный)", "Участок 4(конфузор)",
        "Re", "lamda", "напор", "1", "2", "3", "4", "сум", "zapas", "DHS1", "DHS2",
        "DHS2_сопло", "DHS3", "DHS4",
    };
    const QFont header = serif(15.75, true, true);
    const QFont plain = serif(15.75, false, false);
    for (int i = 0; i < 30; ++i) {
        auto *label = new QLabel(QString::fromUtf8(kCaptions[i]), &window);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        if (i < 3) {
            label->setFont(header);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            colour(label, QColor(255, 255, 0), QColor(255, 0, 0));
        } else {
            label->setFont(plain);
            colour(label, i < 16 ? QColor(0, 255, 255) : QColor(128, 255, 255), QColor(0, 0, 255));
        }
        label->setGeometry(i < 16 ? 0 : 312, 16 + 34 * (i % 16), 297, i == 2 ? 57 : 25);
    }

    auto *chart = new QLabel(&window);
    chart->setPixmap(QPixmap(QStringLiteral(":/exhauster_chart.jpg")));
    chart->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    chart->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chart->setGeometry(528, 56, 489, 457);

    auto *button = new QPushButton(QStringLiteral("Закрыть"), &window);
    button->setFont(serif(18, true, true));
    button->setGeometry(640, 560, 169, 41);

    window.showMaximized();
    return app.exec();
}
