/*
 * Reads the command line once, from the word after the program's name. The first -h/--help or
 * -v/--version returns its text at once, --edition NAME or --edition=NAME sets the edition with
 * the last one winning, and any other word starting with "--" refuses the line. Single-dash words
 * and plain words pass untouched for Qt. Only after the loop is the chosen name, or the built-in
 * one, checked against EditionNames().
 */
#include "start_options.h"

namespace {

QString HelpText(const QString &builtInEdition)
{
    return QStringLiteral(
               "Usage: gen2tool [--edition NAME]\n"
               "Service and commissioning tool for access-control devices.\n"
               "\n"
               "Options:\n"
               "  --edition NAME  start as this edition: %1\n"
               "                  (default: %2, as built)\n"
               "  -h, --help      show this help and exit\n"
               "  -v, --version   show the version and exit\n")
        .arg(EditionNames().join(QStringLiteral(", ")), builtInEdition);
}

StartOptions Refused(const QString &why)
{
    StartOptions o;
    o.action = StartOptions::Action::Refuse;
    o.text = QStringLiteral("gen2tool: %1\nEditions: %2\n").arg(why, EditionNames().join(QStringLiteral(", ")));
    return o;
}

}  // namespace

const QStringList &EditionNames()
{
    // Built once on the first call; this order is the order the help and the refusals list the
    // names in.
    static const QStringList names{
        QStringLiteral("Shipped"),   QStringLiteral("Command"),          QStringLiteral("Factory"),
        QStringLiteral("AllPages"),  QStringLiteral("NetModule"),        QStringLiteral("NetModuleFactory"),
        QStringLiteral("Lynx"),      QStringLiteral("LynxFactory"),      QStringLiteral("RfTest")};
    return names;
}

std::optional<ToolEdition> EditionByName(const QString &name)
{
    if (!EditionNames().contains(name, Qt::CaseInsensitive))
        return std::nullopt;
    return ToolEdition::FromName(name);
}

StartOptions ParseStartArguments(const QStringList &args, const QString &builtInEdition, const QString &version)
{
    QString editionName = builtInEdition;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        // Words are handled in order, so "--bogus --help" is refused while "--help --bogus" prints
        // the help.
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            StartOptions o;
            o.action = StartOptions::Action::Help;
            o.text = HelpText(builtInEdition);
            return o;
        }
        if (a == QLatin1String("-v") || a == QLatin1String("--version")) {
            StartOptions o;
            o.action = StartOptions::Action::Version;
            o.text = QStringLiteral("gen2tool %1\n").arg(version);
            return o;
        }
        if (a == QLatin1String("--edition")) {
            if (i + 1 >= args.size())
                return Refused(QStringLiteral("--edition needs a name"));
            editionName = args[++i];
        } else if (a.startsWith(QLatin1String("--edition="))) {
            // sizeof counts the literal's closing nul, so 11 - 1 = 10 characters are skipped:
            // "--edition=Lynx" gives "Lynx", and "--edition=" gives an empty name that the check
            // below refuses as unknown edition ''.
            editionName = a.mid(int(sizeof "--edition=") - 1);
        } else if (a.startsWith(QLatin1String("--"))) {
            return Refused(QStringLiteral("unknown option '%1' (see --help)").arg(a));
        }
    }
    const std::optional<ToolEdition> edition = EditionByName(editionName);
    if (!edition)
        return Refused(QStringLiteral("unknown edition '%1'").arg(editionName));
    StartOptions o;
    o.edition = *edition;
    return o;
}
