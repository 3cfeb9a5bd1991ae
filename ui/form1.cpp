#include "ui/form1.h"

#include "ui/caption_label.h"
#include "ui/graphic_button.h"
#include "ui/look.h"
#include "ui/picture_box.h"
#include "ui/text_field.h"

#include <QIcon>
#include <QPixmap>


namespace ui {

namespace {

constexpr Place kPlaces[] = {
    {"Label8", 480, 240, 3135, 375},
    {"Text8", 3720, 240, 735, 375},
    {"Label10", 480, 1200, 3135, 375},
    {"Text10", 3720, 1200, 735, 375},
    {"Picture1", 4920, 0, 5775, 2775},

    // The grid: row n is separator section n, its top at 3480 + 480 (n - 1).
    {"Label1", 3960, 3480, 615, 375},
    {"Text1", 4800, 3480, 735, 375},
    {"Label11", 5640, 3480, 615, 375},
    {"Text11", 6480, 3480, 735, 375},
    {"Text9", 7320, 3480, 735, 375},
    {"Label2", 3960, 3960, 615, 375},
    {"Text2", 4800, 3960, 735, 375},
    {"Label12", 5640, 3960, 615, 375},
    {"Text12", 6480, 3960, 735, 375},
    {"Text18", 7320, 3960, 735, 375},
    {"Label3", 3960, 4440, 615, 375},
    {"Text3", 4800, 4440, 735, 375},
    {"Label13", 5640, 4440, 615, 375},
    {"Text13", 6480, 4440, 735, 375},
    {"Text19", 7320, 4440, 735, 375},
    {"Label4", 3960, 4920, 615, 375},
    {"Text4", 4800, 4920, 735, 375},
    {"Label14", 5640, 4920, 615, 375},
    {"Text14", 6480, 4920, 735, 375},
    {"Text20", 7320, 4920, 735, 375},
    {"Label5", 3960, 5400, 615, 375},
    {"Text5", 4800, 5400, 735, 375},
    {"Label15", 5640, 5400, 615, 375},
    {"Text15", 6480, 5400, 735, 375},
    {"Text21", 7320, 5400, 735, 375},
    {"Label6", 3960, 5880, 615, 375},
    {"Text6", 4800, 5880, 735, 375},
    {"Label16", 5640, 5880, 615, 375},
    {"Text16", 6480, 5880, 735, 375},
    {"Text22", 7320, 5880, 735, 375},
    {"Label7", 3960, 6360, 615, 375},
    {"Text7", 4800, 6360, 735, 375},
    {"Label17", 5640, 6360, 615, 375},
    {"Text17", 6480, 6360, 735, 375},
    {"Text24", 7320, 6360, 735, 375},

    {"Command3", 240, 3480, 3495, 1400},
    {"Command1", 240, 5040, 3525, 1400},
    {"Command4", 8400, 3480, 3400, 1400},
    {"Command2", 9120, 7800, 2655, 615},

    {"Label24", 120, 6960, 5535, 255},
    {"Label18", 120, 7320, 1215, 375},
    {"Label19", 1440, 7320, 1215, 375},
    {"Label20", 2760, 7320, 1215, 375},
    {"Label21", 4080, 7320, 1215, 375},
    {"Label22", 5400, 7320, 1215, 375},
    {"Label23", 6720, 7320, 1215, 375},
    {"Label26", 120, 7920, 5535, 255},
    {"Label27", 4320, 8280, 1215, 375},
    {"Label28", 7680, 6840, 1935, 375},
    {"Label9", 8160, 7320, 1215, 375},
    {"Label30", 8400, 5280, 3375, 375},
    {"Label25", 9480, 5760, 1215, 375},

    {"Label29", 120, 2880, 11775, 3855},   // the warning, over the grid
};

// Labels from the top of the stack down; all of them lie beneath the fields,
// buttons and the picture box.
constexpr const char *kLabelStack[] = {
    "Label30", "Label29", "Label28", "Label27", "Label26", "Label25", "Label9",
    "Label1",  "Label19", "Label24", "Label23", "Label22", "Label21", "Label20",
    "Label18", "Label17", "Label16", "Label15", "Label14", "Label13", "Label12",
    "Label11", "Label10", "Label8",  "Label7",  "Label6",  "Label5",  "Label4",
    "Label3",  "Label2",
};

constexpr const char *kTabChain[] = {
    "Text1",  "Text2",  "Text3",  "Text4",  "Text5",  "Text6",  "Text7",
    "Text8",  "Command1", "Command2", "Command3", "Text10",
    "Text11", "Text12", "Text13", "Text14", "Text15", "Text16", "Text17",
    "Command4", "Picture1",
    "Text9",  "Text18", "Text19", "Text20", "Text21", "Text22", "Text24",
};

constexpr Caption kTopCaptions[] = {
    {"Label8", "Скорость входящего потока"},
    {"Label10", "Плотность"},
};

constexpr Caption kNameCaptions[] = {
    {"Label1", "L1"},  {"Label2", "L2"},  {"Label3", "L3"},  {"Label4", "L4"},
    {"Label5", "L5"},  {"Label6", "L6"},  {"Label7", "L7"},
    {"Label11", "D1"}, {"Label12", "D2"}, {"Label13", "D3"}, {"Label14", "D4"},
    {"Label15", "D5"}, {"Label16", "D6"}, {"Label17", "D7"},
};

constexpr Caption kValues[] = {
    {"Label18", "1"}, {"Label19", "2"}, {"Label20", "3"}, {"Label21", "4"},
    {"Label22", "5"}, {"Label23", "6"}, {"Label27", "7"}, {"Label9", "-"},
};

constexpr Caption kHeaders[] = {
    {"Label24", "СОПРОТИВЛЕНИЯ ПО УЧАСТКАМ СЕПАРАТОРА"},
    {"Label26", "СЕПАРАЦИОННЫЙ КАНАЛ"},
    {"Label28", "СУММА"},
};

// The default texts, exactly as the engineers have always found them
// (with the commas and the trailing point).
constexpr Caption kTopFields[] = {{"Text8", "8.0"}, {"Text10", "1,36"}};

constexpr Caption kGridFields[] = {
    {"Text1", "1.0"},   {"Text11", "1.25"}, {"Text9", "21."},
    {"Text2", "4.6"},   {"Text12", "2.9"},  {"Text18", "8"},
    {"Text3", "1"},     {"Text13", "2.9"},  {"Text19", "8"},
    {"Text4", "5,7"},   {"Text14", "0.6"},  {"Text20", "80"},
    {"Text5", "1,0"},   {"Text15", "1.0"},  {"Text21", "60"},
    {"Text6", "1.0"},   {"Text16", "0.38"}, {"Text22", "80"},
    {"Text7", "0.25"},  {"Text17", "0.38"}, {"Text24", "20"},
};

// Fields have no caption of their own; the value labels show bare numbers.
constexpr Spoken kSpoken[] = {
    {"Text1", "Длина участка 1", nullptr},   {"Text2", "Длина участка 2", nullptr},
    {"Text3", "Длина участка 3", nullptr},   {"Text4", "Длина участка 4", nullptr},
    {"Text5", "Длина участка 5", nullptr},   {"Text6", "Длина участка 6", nullptr},
    {"Text7", "Длина участка 7", nullptr},
    {"Text11", "Диаметр участка 1", nullptr}, {"Text12", "Диаметр участка 2", nullptr},
    {"Text13", "Диаметр участка 3", nullptr}, {"Text14", "Диаметр участка 4", nullptr},
    {"Text15", "Диаметр участка 5", nullptr}, {"Text16", "Диаметр участка 6", nullptr},
    {"Text17", "Диаметр участка 7", nullptr},
    {"Text9", "Скорость участка 1", nullptr},  {"Text18", "Скорость участка 2", nullptr},
    {"Text19", "Скорость участка 3", nullptr}, {"Text20", "Скорость участка 4", nullptr},
    {"Text21", "Скорость участка 5", nullptr}, {"Text22", "Скорость участка 6", nullptr},
    {"Text24", "Скорость участка 7", nullptr},
    {"Text8", "Скорость входящего потока", nullptr}, {"Text10", "Плотность", nullptr},
    {"Label18", nullptr, "Потери участка 1"}, {"Label19", nullptr, "Потери участка 2"},
    {"Label20", nullptr, "Потери участка 3"}, {"Label21", nullptr, "Потери участка 4"},
    {"Label22", nullptr, "Потери участка 5"}, {"Label23", nullptr, "Потери участка 6"},
    {"Label27", nullptr, "Потери участка 7"},
    {"Label9", nullptr, "Сумма"}, {"Label25", nullptr, "Запас по давлению"},
    {"Picture1", "Схема сепаратора",
     "Сепаратор сбоку: семь участков подряд, диаметры D1–D7 и длины L1–L7, "
     "надпись «ПРОВЕРЬТЕ ИСХОДНЫЕ ДАННЫЕ»."},
};

void addField(QWidget *screen, const Caption &c, const QFont &font)
{
    new TextField(QString::fromLatin1(c.name), QString::fromUtf8(c.text), font, screen);
}

} // namespace

Form1::Form1()
    : Screen(QStringLiteral("Form1"), QStringLiteral("РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ"),
             colour::lightGreen, QSize(twipsToPixels(11880), twipsToPixels(8985)))
{
    const QPixmap logo = ownPixmap(QStringLiteral(":/logo.png"), "png");
    setWindowIcon(QIcon(logo));

    const LabelLook topCaption{colour::lightYellow, colour::red, serifFont(12, true), true};
    const LabelLook nameCaption{colour::lightYellow, colour::red, serifFont(14.25, true), false};
    const LabelLook value{colour::lightYellow, colour::red, serifFont(14.25, true), false};
    const LabelLook framedValue{colour::lightYellow, colour::red, serifFont(14.25, true), true};
    const LabelLook header{colour::lightCyan, colour::black, sansFont(8.25, true), false};
    const LabelLook framedHeader{colour::lightCyan, colour::black, sansFont(8.25, true), true};
    const LabelLook warning{colour::red, colour::yellow, sansFont(24, true), false};

    auto label = [this](const Caption &c, const LabelLook &look) {
        return new CaptionLabel(QString::fromLatin1(c.name), QString::fromUtf8(c.text), look, this);
    };
    for (const Caption &c : kTopCaptions)
        label(c, topCaption);
    for (const Caption &c : kNameCaptions)
        label(c, nameCaption);
    for (const Caption &c : kValues)
        label(c, value);
    label({"Label25", "452"}, framedValue);
    for (const Caption &c : kHeaders)
        label(c, header);
    label({"Label30", "ЗАПАС ПО ДАВЛЕНИЮ"}, framedHeader);
    label({"Label29", "НЕ ПРОХОДИТ !"}, warning)->hide();

    for (const Caption &c : kTopFields)
        addField(this, c, sansFont(12, true));
    for (const Caption &c : kGridFields)
        addField(this, c, sansFont(13.5, false));

    new PictureBox(QStringLiteral("Picture1"), colour::lightGreen,
                   ownPixmap(QStringLiteral(":/separator.png"), "png"), this);

    new GraphicButton(QStringLiteral("Command3"), QStringLiteral("Основная схема"),
                      colour::lightCyan, serifFont(18, true), this, logo);
    new GraphicButton(QStringLiteral("Command1"), QStringLiteral("Расчет основной схемы"),
                      colour::lightCyan, serifFont(14.25, true), this, logo);
    new GraphicButton(QStringLiteral("Command4"), QStringLiteral("Расчет сепаратора"),
                      colour::lightCyan, serifFont(18, true), this, logo);
    new GraphicButton(QStringLiteral("Command2"), QStringLiteral("Выход"), colour::red,
                      serifFont(18, true, false, true), this);

    applyPlaces(this, kPlaces);
    // Lowering from the top of the stack down leaves the labels in its order,
    // all beneath the other controls.
    for (const char *name : kLabelStack)
        control<QLabel>(name)->lower();
    setTabChain(this, kTabChain);
    applySpoken(this, kSpoken);
    control<QLineEdit>("Text1")->setFocus();
}

} // namespace ui
