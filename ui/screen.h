// What the three screens have in common as windows: a name, a title, a back
// colour, a restored client size, maximized on the first show and from then
// on only hidden and shown again; and the one way to find a control of a
// screen by its name.
#pragma once

#include <QWidget>

#include <span>
#include <string>
#include <string_view>

namespace ui {

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(const QString &name, const QString &title, const QColor &back, QSize clientSize,
           Qt::WindowFlags flags = Qt::Window);

    // Maximized the first time; afterwards the window state is the user's.
    void open();

    // The screen's control of that name. A name that the screen lacks is a
    // fault of the caller: it stops a debug build (the sanitizer run is one).
    template <class T = QWidget> T *control(std::string_view name) const
    {
        T *found = findChild<T *>(QLatin1StringView(name.data(), qsizetype(name.size())));
        Q_ASSERT_X(found, "Screen::control", std::string(name).c_str());
        return found;
    }

signals:
    // The window frame asked to close (close box, system menu, keystroke).
    void closeRequested();

protected:
    // Fixed focus order, closed into a ring by Qt's tab chain.
    void setTabChain(std::span<const char *const> names);
    // Lowers the named controls from the top of the stack down, which
    // leaves them in that order beneath every other control.
    void lowerInOrder(std::span<const char *const> names);

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_shownBefore = false;
};

} // namespace ui
