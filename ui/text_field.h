// A single-line text field with the sunken 3-D edge of classic desktop
// fields: two pixels, grey over black at the top and left, white over light
// grey at the bottom and right. Takes text of any length.
#pragma once

#include <QLineEdit>

namespace ui {

class TextField : public QLineEdit {
    Q_OBJECT
public:
    TextField(const QString &name, const QString &text, const QFont &font, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
