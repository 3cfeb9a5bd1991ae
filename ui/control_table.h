// The shape of a screen's control table: one row per control, its place in
// twips, its text and its look. Free of the toolkit, so that the start-up
// benchmark clicks the buttons where the screens' own tables put them.
//
// Places are in twips as the design gives them; 15 twips are one logical
// pixel at 96 dpi, and Qt's high-DPI scaling carries other densities.
#pragma once

#include <cstddef>
#include <string_view>

namespace ui {

constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    // Round half away from zero; the design places are whole pixels anyway.
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

// A rectangle in logical pixels.
struct PixelRect {
    int left, top, width, height;
};

// A control's place in twips: its left and top edges from the top-left
// corner of the screen's client area, its width and height.
struct Place {
    int left, top, width, height;

    constexpr PixelRect pixels() const
    {
        return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                twipsToPixels(height)};
    }
};

// One control of a screen as it is built: its name, its place, the text
// that it shows (a label's caption, a field's default text, a button's
// caption), its look (one of the screen's looks), and what a screen reader
// says of it beyond what the screen shows: a name for a control without a
// caption of its own (fields, pictures), a description of what a value
// label or a picture shows. Labels and buttons get no name, so that their
// current caption is what is read.
template <class Look> struct ControlRow {
    const char *name;
    Place place;
    const char *text;
    Look look;
    const char *accessibleName = nullptr;
    const char *description = nullptr;
};

// The row of the named control; in a constant expression, a name that the
// table lacks stops the build.
template <class Look, std::size_t n>
constexpr const ControlRow<Look> &rowOf(const ControlRow<Look> (&table)[n], std::string_view name)
{
    for (const ControlRow<Look> &row : table)
        if (name == row.name)
            return row;
    throw "no such control";
}

} // namespace ui
