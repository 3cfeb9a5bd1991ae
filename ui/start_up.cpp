#include "ui/start_up.h"

#include "ui/look.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace ui {

namespace {

// The results screen's label fonts (21 px regular and bold italic) and its
// button's (24 px bold italic). Built on the worker itself: a font carries a
// cache of the thread that first resolved it.
void prepareFonts()
{
    QFontDatabase::families();   // starts fontconfig and fills Qt's font database
    for (const QFont &font : {serifFont(15.75, false), serifFont(15.75, true, true), serifFont(18, true, true)}) {
        // Latin and Cyrillic are looked up apart.
        QFontMetricsF(font).horizontalAdvance(QStringLiteral("Re Число"));
    }
}

} // namespace

StartUpWork::StartUpWork()
    : m_picture([this] { m_chart = ownPicture(QStringLiteral(":/exhauster_chart.jpg"), "jpeg"); }),
      m_fonts([this] {
          prepareFonts();
          m_fontsReady.count_down();
      })
{
}

StartUpWork::~StartUpWork()
{
    if (m_picture.joinable())
        m_picture.join();
    if (m_fonts.joinable())
        m_fonts.join();
}

QImage StartUpWork::takeChart()
{
    if (m_picture.joinable())
        m_picture.join();
    return std::move(m_chart);
}

void StartUpWork::waitForFonts()
{
    m_fontsReady.wait();
}

} // namespace ui
