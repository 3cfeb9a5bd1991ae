/*
 * Builds the screen entirely in its constructor. Each row of the control table is paired with a
 * look, picked by using the row's enum value as an array index. Only then are controls addressed
 * by name, to hide one, set the stacking and tab order and place the focus, so those steps must
 * follow the loop that creates them.
 */
#include "ui/form1.h"

#include "ui/form1_controls.h"
#include "ui/look.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <iterator>

namespace ui {

namespace {

using form1::Look;

// Labels from the top of the stack down; all of them lie beneath the fields,
// buttons and the picture box.
constexpr const char *kLabelStack[] = {
    "Label30", "Label29", "Label28", "Label27", "Label26", "Label25", "Label9",
    "Label1",  "Label19", "Label24", "Label23", "Label22", "Label21", "Label20",
    "Label18", "Label17", "Label16", "Label15", "Label14", "Label13", "Label12",
    "Label11", "Label10", "Label8",  "Label7",  "Label6",  "Label5",  "Label4",
    "Label3",  "Label2",
};

// Not in numeric order: Text9 and Text18 onwards come after Picture1, behind the second group of
// fields and Command4.
constexpr const char *kTabChain[] = {
    "Text1",  "Text2",  "Text3",  "Text4",  "Text5",  "Text6",  "Text7",
    "Text8",  "Command1", "Command2", "Command3", "Text10",
    "Text11", "Text12", "Text13", "Text14", "Text15", "Text16", "Text17",
    "Command4", "Picture1",
    "Text9",  "Text18", "Text19", "Text20", "Text21", "Text22", "Text24",
};

} // namespace

// The size is given in twips: 11880 / 15 by 8985 / 15 makes 792 x 599 logical pixels.
Form1::Form1()
    : Screen(QStringLiteral("Form1"), QStringLiteral("РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ"),
             colour::lightGreen, QSize(twipsToPixels(11880), twipsToPixels(8985)))
{
    // Loaded once, then shared by the window icon and two of the button looks.
    const QPixmap logo = ownPixmap(QStringLiteral(":/logo.png"), "png");
    setWindowIcon(QIcon(logo));

    // In the order of form1::Look.
    const ControlLook looks[] = {
        {ControlLook::Label, colour::lightYellow, colour::red, serifFont(12, true), true},
        {ControlLook::Label, colour::lightYellow, colour::red, serifFont(14.25, true)},
        {ControlLook::Label, colour::lightYellow, colour::red, serifFont(14.25, true), true},
        {ControlLook::Label, colour::lightCyan, colour::black, sansFont(8.25, true)},
        {ControlLook::Label, colour::lightCyan, colour::black, sansFont(8.25, true), true},
        {ControlLook::Label, colour::red, colour::yellow, sansFont(24, true)},
        {ControlLook::Field, {}, {}, sansFont(12, true)},
        {ControlLook::Field, {}, {}, sansFont(13.5, false)},
        {ControlLook::Picture, colour::lightGreen, {}, {}, false,
         ownPixmap(QStringLiteral(":/separator.png"), "png")},
        {ControlLook::Button, colour::lightCyan, {}, serifFont(18, true), false, logo},
        {ControlLook::Button, colour::lightCyan, {}, serifFont(14.25, true), false, logo},
        {ControlLook::Button, colour::red, {}, serifFont(18, true, false, true)},
    };
    // Checks the count only: twelve entries need ExitButton to be 11. Two swapped entries would
    // still compile and give controls each other's look.
    static_assert(std::size(looks) == std::size_t(Look::ExitButton) + 1);
    for (const auto &row : form1::kControls)
        makeControl(this, row, looks[std::size_t(row.look)]);
    // Created from the table like the others and still named in kLabelStack, but not shown.
    control("Label29")->hide();

    lowerInOrder(kLabelStack);
    setTabChain(kTabChain);
    control<QLineEdit>("Text1")->setFocus();
}

} // namespace ui
