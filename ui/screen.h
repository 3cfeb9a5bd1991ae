// What the three screens have in common as windows: a name, a title, a back
// colour, a restored client size, maximized on the first show and from then
// on only hidden and shown again.
#pragma once

#include <QWidget>

namespace ui {

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(const QString &name, const QString &title, const QColor &back, QSize clientSize,
           Qt::WindowFlags flags = Qt::Window);

    // Maximized the first time; afterwards the window state is the user's.
    void open();
    // Pages in the buffer of the first paint while the window manager maps
    // the window just opened. At start nothing else waits meanwhile; on a
    // press it only delays the map, so the flow does it at start alone.
    void pageInBackingStore();

    template <class T> T *control(const char *name) const
    {
        T *found = findChild<T *>(QLatin1StringView(name));
        Q_ASSERT_X(found, "Screen::control", name);
        return found;
    }

signals:
    // The window frame asked to close (close box, system menu, keystroke).
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_shownBefore = false;
};

} // namespace ui
