// What the three screens have in common as windows: a name, a title, a back
// colour, a restored client size, maximized on the first show and from then
// on only hidden and shown again.
#pragma once

#include <QWidget>

#include <thread>

namespace ui {

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(const QString &name, const QString &title, const QColor &back, QSize clientSize,
           Qt::WindowFlags flags = Qt::Window);
    ~Screen() override;

    // Maximized the first time; afterwards the window state is the user's.
    void open();
    // Pages in the buffer of the first paint on a thread of its own, from
    // the moment the native window exists until endPageIn(), which must come
    // before the window is shown. At start the controls are built meanwhile;
    // on a press nothing would wait meanwhile, so only the start does it.
    void beginPageIn();
    void endPageIn();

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
    std::thread m_pageIn;
};

} // namespace ui
