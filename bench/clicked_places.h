// The screens as the bench finds and clicks them: window titles, and the
// places of the buttons it presses.
//
// The places are the buttons' rows of the screens' control tables, in
// twips as the screens give them (ui/form1.cpp, ui/form3.cpp); every
// place the bench clicks stands here and nowhere else. Once each screen's
// controls stand in a constexpr table of a header of its own
// (ui/form1_controls.h, ui/form3_controls.h), take these rows from there.
#pragma once

namespace bench {

inline constexpr const char *kResultsTitle = "РЕЗУЛЬТАТЫ РАСЧЕТА";
inline constexpr const char *kInputTitle = "РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ";
inline constexpr const char *kSchemeTitle = "Основная схема";
inline constexpr const char *kMessageTitle = "ГАЗОРАСЧЕТ";

struct ButtonPlace {
    int left, top, width, height;  // twips, from the client area's top-left corner

    // The centre in client pixels: 15 twips a pixel, rounded as the screens round.
    static constexpr int pixels(int twips) { return (twips + 7) / 15; }
    constexpr int x() const { return pixels(left) + pixels(width) / 2; }
    constexpr int y() const { return pixels(top) + pixels(height) / 2; }
};

// "Закрыть" (Command1) on the results screen.
inline constexpr ButtonPlace kClose{9600, 8400, 2535, 615};
// "Основная схема" (Command3), "Расчет основной схемы" (Command1) and
// "Расчет сепаратора" (Command4) on the input screen.
inline constexpr ButtonPlace kScheme{240, 3480, 3495, 1400};
inline constexpr ButtonPlace kMainLine{240, 5040, 3525, 1400};
inline constexpr ButtonPlace kSeparator{8400, 3480, 3400, 1400};

} // namespace bench
