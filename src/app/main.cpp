// The tool's entry point: the window of the edition this program was built as.
#include <QApplication>

#include "shell/main_window.h"

namespace {
ToolEdition BuiltEdition()
{
#if defined(GEN2_EDITION_Command)
    return ToolEdition::FromName(QStringLiteral("Command"));
#elif defined(GEN2_EDITION_Factory)
    return ToolEdition::FromName(QStringLiteral("Factory"));
#elif defined(GEN2_EDITION_AllPages)
    return ToolEdition::FromName(QStringLiteral("AllPages"));
#elif defined(GEN2_EDITION_NetModule)
    return ToolEdition::FromName(QStringLiteral("NetModule"));
#elif defined(GEN2_EDITION_NetModuleFactory)
    return ToolEdition::FromName(QStringLiteral("NetModuleFactory"));
#elif defined(GEN2_EDITION_Lynx)
    return ToolEdition::FromName(QStringLiteral("Lynx"));
#elif defined(GEN2_EDITION_LynxFactory)
    return ToolEdition::FromName(QStringLiteral("LynxFactory"));
#elif defined(GEN2_EDITION_RfTest)
    return ToolEdition::FromName(QStringLiteral("RfTest"));
#else
    return ToolEdition::Shipped();
#endif
}
}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvid"));
    MainWindow window(BuiltEdition());
    window.show();
    return app.exec();
}
