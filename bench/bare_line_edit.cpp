// The floor for the long-text benchmark: one bare QLineEdit of the same Qt,
// as long as a text may be, in a window of its own.
#include <QApplication>
#include <QLineEdit>

#include <climits>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLineEdit edit(QStringLiteral("8.0"));
    edit.setMaxLength(INT_MAX);
    edit.setWindowTitle(QStringLiteral("bare line edit"));
    edit.resize(400, 40);
    edit.show();
    return app.exec();
}
