#pragma once
// The tool's command line, read before any window or display is needed:
//   gen2tool [--edition NAME] [-h|--help] [-v|--version]
// Options with one dash other than -h and -v are Qt's own (-platform, -style, ...) and
// are left to the application object, with the word after them.
#include <QString>
#include <QStringList>
#include <optional>

#include "tool_edition.h"

struct StartOptions {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    ToolEdition edition;
    // What to print: the help or version text (standard output), or why the command
    // line was refused (standard error).
    QString text;
};

// The names --edition takes, as the help lists them.
const QStringList &EditionNames();
// The edition of that name (any letter case); nothing for a name not in EditionNames().
std::optional<ToolEdition> EditionByName(const QString &name);

// args as main() has them, the program's name first. builtInEdition is the edition
// the program was built as (one of EditionNames()), used without --edition.
StartOptions ParseStartArguments(const QStringList &args, const QString &builtInEdition, const QString &version);
