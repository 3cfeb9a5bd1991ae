#include "ui/form3.h"

#include "ui/caption_label.h"
#include "ui/graphic_button.h"
#include "ui/look.h"
#include "ui/picture_box.h"
#include "ui/start_up.h"

#include <QResizeEvent>
#include <QPixmap>
#include <QScreen>

namespace ui {

namespace {

constexpr Place kPlaces[] = {
    {"Label1", 240, 240, 13335, 495},
    {"Label10", -360, 2520, 8295, 375},   // its left end lies outside the window
    {"Label21", 0, 5880, 7935, 855},
    {"Label2", 0, 1080, 4455, 375},
    {"Label3", 4680, 1080, 3975, 375},
    {"Label5", 0, 1560, 4455, 375},
    {"Label4", 4680, 1560, 3975, 375},
    {"Label6", 0, 2040, 4455, 375},
    {"Label7", 4680, 2040, 3975, 375},
    {"Label9", 0, 3000, 4455, 375},
    {"Label8", 4680, 3000, 1500, 375},
    {"Label11", 0, 3480, 4455, 375},
    {"Label12", 4680, 3480, 1500, 375},
    {"Label14", 0, 3960, 4455, 375},
    {"Label13", 4680, 3960, 1500, 375},
    {"Label15", 0, 4440, 4455, 375},
    {"Label16", 4680, 4440, 1500, 375},
    {"Label18", 0, 4920, 4455, 375},
    {"Label17", 4680, 4920, 1500, 375},
    {"Label19", 0, 5400, 4455, 375},
    {"Label20", 4680, 5400, 1500, 375},
    {"Label22", 0, 6840, 4455, 375},
    {"Label23", 4680, 6840, 1500, 375},
    {"Label25", 0, 7320, 4455, 375},
    {"Label24", 4680, 7320, 1500, 375},
    {"Label26", 6360, 7320, 1500, 375},
    {"Label28", 0, 7800, 4455, 375},
    {"Label27", 4680, 7800, 1500, 375},
    {"Label29", 0, 8280, 4455, 375},
    {"Label30", 4680, 8280, 1500, 375},
    {"Label31", 9240, 7800, 1500, 375},
    {"Picture1", 7920, 840, 7335, 6855},
    {"Command1", 9600, 8400, 2535, 615},
};

constexpr const char *kTabChain[] = {"Command1", "Picture1"};

constexpr Caption kHeaders[] = {
    {"Label1", "Программа в разработке !Расчет при скорости потока "},
    {"Label10", "Сопротивления основной магистрали"},
    {"Label21", "Сопротивления сепаратора (расчитываются по температуре выхода"},
};

constexpr Caption kRowTitles[] = {
    {"Label2", "Число Рейнольдса"},
    {"Label5", "коэф. сопротивления"},
    {"Label6", "Динамический напор"},
    {"Label9", "Участок 1"},
    {"Label11", "Участок 2"},
    {"Label14", "Участок 3"},
    {"Label15", "Повороты 90 град"},
    {"Label18", "Сумма для основной магистрали"},
    {"Label19", "Запас по давлению"},
    {"Label22", "Участок 1(прямолинейный)"},
    {"Label25", "Участок 2(Диффузор)"},
    {"Label28", "Участок 3(прямолинейный)"},
    {"Label29", "Участок 4(конфузор)"},
};

// Placeholders until a calculation writes them; the separator slots keep theirs.
constexpr Caption kValueSlots[] = {
    {"Label3", "Re"},      {"Label4", "lamda"}, {"Label7", "напор"},  {"Label8", "1"},
    {"Label12", "2"},      {"Label13", "3"},    {"Label16", "4"},     {"Label17", "сум"},
    {"Label20", "zapas"},  {"Label23", "DHS1"}, {"Label24", "DHS2"},  {"Label26", "DHS2_сопло"},
    {"Label27", "DHS3"},   {"Label30", "DHS4"}, {"Label31", "L31"},
};

// A value slot is described by the row title beside it.
struct SlotTitle {
    const char *slot;
    const char *title;
};
constexpr SlotTitle kSlotTitles[] = {
    {"Label3", "Label2"},   {"Label4", "Label5"},   {"Label7", "Label6"},   {"Label8", "Label9"},
    {"Label12", "Label11"}, {"Label13", "Label14"}, {"Label16", "Label15"}, {"Label17", "Label18"},
    {"Label20", "Label19"}, {"Label23", "Label22"}, {"Label24", "Label25"}, {"Label26", "Label25"},
    {"Label27", "Label28"}, {"Label30", "Label29"},
};

constexpr Spoken kSpoken[] = {
    {"Label31", nullptr, "Диаметр участка 4"},   // no row title beside it
    {"Picture1", "Аэродинамическая характеристика дымососа",
     "График давления и мощности дымососа по расходу при 600, 750 и 1000 об/мин: "
     "кривые для углов направляющего аппарата от 0 до 70 градусов и линии КПД."},
};

constexpr qreal kLabelPoints = 15.75;

const QSize kClientSize(twipsToPixels(11880), twipsToPixels(8595));

} // namespace

Form3::Form3(StartUpWork *prepared)
    : Screen(QStringLiteral("Form3"), QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЕТА"), colour::lightGreen,
             kClientSize),
      m_prepared(prepared)
{
    // No window icon of its own.

    // Making the native window is a good part of showing it; done first,
    // it gives the chart's thread time to finish before the picture is built,
    // and the buffer of the first paint can be paged in meanwhile.
    if (prepared) {
        create();
        beginPageIn();
    }
    const LabelLook header{colour::yellow, colour::red, serifFont(kLabelPoints, true, true), true};
    const LabelLook rowTitle{colour::cyan, colour::blue, serifFont(kLabelPoints, false), false};
    const LabelLook valueSlot{colour::lightCyan, colour::blue, serifFont(kLabelPoints, false), false};

    for (const Caption &c : kHeaders) {
        // The banner grows without limit: a tooltip of it would cover the screen.
        const bool banner = qstrcmp(c.name, "Label1") == 0;
        new CaptionLabel(QString::fromLatin1(c.name), QString::fromUtf8(c.text), header, this,
                         !banner);
    }
    for (const Caption &c : kRowTitles)
        new CaptionLabel(QString::fromLatin1(c.name), QString::fromUtf8(c.text), rowTitle, this);
    for (const Caption &c : kValueSlots)
        new CaptionLabel(QString::fromLatin1(c.name), QString::fromUtf8(c.text), valueSlot, this);

    new PictureBox(QStringLiteral("Picture1"), colour::lightGreen,
                   prepared ? QPixmap::fromImage(prepared->takeChart())
                            : ownPixmap(QStringLiteral(":/exhauster_chart.jpg"), "jpeg"),
                   this);
    auto *close = new GraphicButton(QStringLiteral("Command1"), QStringLiteral("Закрыть"),
                                    colour::red, serifFont(18, true, true), this);

    applyPlaces(this, kPlaces);
    setTabChain(this, kTabChain);
    for (const SlotTitle &s : kSlotTitles)
        control<QLabel>(s.slot)->setAccessibleDescription(control<QLabel>(s.title)->text());
    applySpoken(this, kSpoken);
    // Restored from maximized, the window takes its design size in the
    // middle of the screen; before the first show there is no frame to count.
    centreOnScreen();
    close->setFocus();
    endPageIn();
}

void Form3::prepareFirstPaint()
{
    if (!m_prepared)
        return;
    m_prepared->waitForFonts();
    m_prepared = nullptr;
    settleSerifFamily(this);
    for (const CaptionLabel *label : findChildren<CaptionLabel *>(Qt::FindDirectChildrenOnly))
        label->lines();
    control<GraphicButton>("Command1")->captionLines();
}

void Form3::centreOnScreen()
{
    if (const QScreen *where = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Form3::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        m_centreWhenPlaced = isVisible() && (change->oldState() & Qt::WindowMaximized)
                             && windowState() == Qt::WindowNoState;
        centreOnceRestored();
    }
    Screen::changeEvent(event);
}

void Form3::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    centreOnceRestored();
}

void Form3::centreOnceRestored()
{
    // The window manager gives the restored window its size back where it
    // stood before it was maximized, placed by its client area alone; the
    // state change may come before or after that. Once both are in, the
    // frame is known.
    if (m_centreWhenPlaced && size() == kClientSize) {
        m_centreWhenPlaced = false;
        centreOnScreen();
    }
}

} // namespace ui
