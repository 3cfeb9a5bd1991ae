#include "ui/message_box.h"

#include "ui/screen.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QSignalBlocker>

#include <vector>

namespace ui {

namespace {

// While a message is open it is the only thing the user can answer. The
// window system keeps input from the screens, but an assistive tool's
// "Press" or text change reaches a control directly: so the screens'
// buttons and frame closes reach no handler, and a field text changed that
// way is put back at once (a run still has fields to read).
class ScreensHeld {
public:
    explicit ScreensHeld(std::initializer_list<Screen *> screens)
    {
        for (Screen *screen : screens) {
            if (!screen)
                continue;
            m_silenced.emplace_back(screen);
            for (QAbstractButton *b : screen->findChildren<QAbstractButton *>())
                if (b->window() == screen)
                    m_silenced.emplace_back(b);
            for (QLineEdit *field : screen->findChildren<QLineEdit *>())
                m_kept.push_back(QObject::connect(field, &QLineEdit::textChanged, field,
                                                  [field, text = field->text()] {
                                                      if (field->text() != text)
                                                          field->setText(text);
                                                  }));
        }
    }
    ~ScreensHeld()
    {
        for (const QMetaObject::Connection &c : m_kept)
            QObject::disconnect(c);
    }
    ScreensHeld(const ScreensHeld &) = delete;
    ScreensHeld &operator=(const ScreensHeld &) = delete;

private:
    std::vector<QSignalBlocker> m_silenced;
    std::vector<QMetaObject::Connection> m_kept;
};

// The application's style, except that standard dialog buttons get no icon.
// Asking the style for the OK button's icon walks the icon themes, which is
// most of the cost of the first message; the box shows no icon anyway.
class NoButtonIcons : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

MessageBoxes::MessageBoxes() = default;

MessageBoxes::~MessageBoxes() = default;

void MessageBoxes::show(std::initializer_list<Screen *> screens, const QString &title,
                        const QString &text)
{
    const ScreensHeld held(screens);
    Screen *over = screens.size() ? *screens.begin() : nullptr;
    for (Screen *s : screens) {
        if (s && s->isVisible()) {
            over = s;
            break;
        }
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, over);
    // No icon at all, not even the one some styles put on the OK button: the
    // button row's style says buttons have none, so none is looked up. The
    // button itself keeps the application's style.
    if (!m_buttonRow)
        m_buttonRow = std::make_unique<NoButtonIcons>();
    if (auto *row = box.findChild<QDialogButtonBox *>())
        row->setStyle(m_buttonRow.get());
    box.addButton(QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace ui
