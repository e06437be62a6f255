// The tool's entry point: the command line first (help and version need no display),
// then the window of the chosen edition.
#include <QApplication>
#include <cstdio>

#include "shell/main_window.h"
#include "shell/start_options.h"

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const StartOptions start =
        ParseStartArguments(args, QStringLiteral(GEN2_EDITION_NAME), QStringLiteral(GEN2_VERSION));
    switch (start.action) {
    case StartOptions::Action::Help:
    case StartOptions::Action::Version:
        std::fputs(start.text.toLocal8Bit().constData(), stdout);
        return 0;
    case StartOptions::Action::Refuse:
        std::fputs(start.text.toLocal8Bit().constData(), stderr);
        return 2;
    case StartOptions::Action::Run: break;
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvid"));
    MainWindow window(start.edition);
    window.show();
    return app.exec();
}
