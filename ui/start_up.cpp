#include "ui/start_up.h"

#include "ui/look.h"

#include <QFontDatabase>

namespace ui {

StartUpWork::StartUpWork()
    : m_picture([this] { m_chart = ownPicture(QStringLiteral(":/exhauster_chart.jpg"), "jpeg"); }),
      m_fonts([this] {
          // Starts fontconfig and fills Qt's font database, which all
          // threads share. The fonts themselves are left to the
          // user-interface thread: Qt keeps font engines per thread.
          QFontDatabase::families();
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
    if (m_fonts.joinable())
        m_fonts.join();
}

} // namespace ui
