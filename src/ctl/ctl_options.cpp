/*
 * Turns gen2ctl's argument list into a CtlOptions or a usage message, without opening anything.
 * ParseCtlArguments registers every option with QCommandLineParser, then checks in a fixed order:
 * help and version, the presence of a command word, the link, the frame options, the command name
 * and its word count, which command owns each command option, and last the numbers those options
 * carry. The first failed check ends the parse, so only one message is ever reported. Decimal and
 * Hex validate number text before converting it, and CtlHelpText holds the usage and exit-status
 * table shown for --help.
 */
#include "ctl_options.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include "link/aes128.h"

namespace {

// Accepts only 1 to 10 ASCII digits, so signs, spaces and empty text fail. Ten digits always fit
// in qulonglong, so the comparison with max is exact. Leading zeros are allowed: "00080" with max
// 65535 gives 80, while "70000" gives nullopt.
std::optional<uint32_t> Decimal(const QString &text, uint32_t max)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const qulonglong v = text.toULongLong();
    return v <= max ? std::optional<uint32_t>(uint32_t(v)) : std::nullopt;
}

// An optional 0x or 0X prefix is dropped before the digits are counted, so "0x1A2B" with maxDigits
// 4 gives 0x1A2B. "0x" alone leaves empty text, which the regex rejects because it needs at least
// one digit. Callers pass 8 or 4 digits, which always fit in 32 bits.
std::optional<uint32_t> Hex(QString text, int maxDigits)
{
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    if (text.size() > maxDigits || !hex.match(text).hasMatch())
        return std::nullopt;
    return uint32_t(text.toULongLong(nullptr, 16));
}

// Which command each command option belongs to.
struct CommandOption {
    // The option's name without dashes, as registered with the parser.
    const char *name;
    // Full command names, sub-command included (e.g. "log dump"), that may take this option.
    QStringList commands;
};

}  // namespace

// The exit statuses listed here are the CtlExit values 0, 1, 2, 3 and 130; a change to either one
// needs the other changed too.
QString CtlHelpText()
{
    return QStringLiteral(
        "Usage: gen2ctl LINK [FRAME OPTIONS] [--trace FILE] [--json] COMMAND ...\n"
        "\n"
        "Link:\n"
        "  --tcp HOST:PORT            a serial-to-network server (or the simulator); HOST is an\n"
        "                             address or a host name\n"
        "  --serial PATH              a serial port (/dev/ttyUSB0, /dev/pts/3)\n"
        "  --settings 19200,E,8,1     baud, parity N/O/E/M/S, data bits, stop bits\n"
        "Frame options:\n"
        "  --id N  --sn HEX  --pin HEX  --crc  --aes KEYTEXT (32 hexadecimal digits)\n"
        "  --route ID [--route-mode 4A|4R]   through a controller to device ID\n"
        "  --timeout MS               answer time-out (default 1200)\n"
        "Output:\n"
        "  --trace FILE               every frame with its time and verdict\n"
        "  --json                     machine-readable results on standard output\n"
        "  --help  --version\n"
        "\n"
        "Commands:\n"
        "  identify                                   model, name, serial number, ID, firmware\n"
        "  send CODE [HEX...]                         any command; the answer's data in hexadecimal\n"
        "  clock get\n"
        "  clock set [now | \"YYYY-MM-DD HH:MM:SS\"]\n"
        "  log dump [--from INDEX] [--count N] [--csv FILE]\n"
        "  cards export [--csv FILE] [--from NO] [--to NO]\n"
        "  cards import --csv FILE [--by-uid] [--from-line LINE]\n"
        "  monitor [--interval MS]                    cards, keys, PINs and events until Ctrl-C\n"
        "  profile save FILE                          every settings record of the model to a file\n"
        "  profile diff FILE                          what the device holds that differs from the\n"
        "                                             file (exit 1 when something differs)\n"
        "  profile apply FILE [--include NAME]... [--dry-run]\n"
        "                                             writes the differing records and reads each\n"
        "                                             back; per-unit records only when named\n"
        "  --reconnect                                with monitor, log dump, cards export and\n"
        "                                             cards import: a lost link is opened again\n"
        "                                             every second and the run goes on where it stopped\n"
        "\n"
        "Exit status:\n"
        "  0    done: everything asked for was sent, read or written (an empty log or card\n"
        "       table too)\n"
        "  1    the device refused something, an exchange failed, the run was interrupted\n"
        "       (Ctrl-C, also for monitor), or there was nothing from where --from asked\n"
        "       to start\n"
        "  2    usage error or a bad input file: nothing was sent\n"
        "  3    the link could not be opened (also a host name that does not resolve) or\n"
        "       was lost\n"
        "  130  a second Ctrl-C ended the run at once\n");
}

// Returns with help or version set before any other check, so --help works with no link or
// command. Otherwise either options is set or error holds the first problem found.
CtlParse ParseCtlArguments(const QStringList &args)
{
    CtlParse result;
    // Every rejection goes through here; it clears options, stores the message and returns a copy
    // of result, so each check can end the parse with return fail(...).
    const auto fail = [&result](const QString &message) {
        result.options.reset();
        result.error = message;
        return result;
    };

    QCommandLineParser p;
    // Makes a single-dash word such as -tcp count as the long option --tcp instead of a bundle of
    // one-letter flags.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Options carry no description because CtlHelpText supplies the help; the value name only
    // marks the option as taking a value.
    const auto value = [](const char *name, const char *valueName) {
        return QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(valueName));
    };
    const auto flag = [](const char *name) { return QCommandLineOption(QString::fromLatin1(name)); };
    // Every command's options are registered for all commands, so the parser accepts them
    // anywhere; kOwners later rejects those given to the wrong command.
    p.addOptions({value("tcp", "HOST:PORT"), value("serial", "PATH"), value("settings", "S"),
                  value("id", "N"), value("sn", "HEX"), value("pin", "HEX"), flag("crc"),
                  value("aes", "KEYTEXT"), value("route", "ID"), value("route-mode", "MODE"),
                  value("timeout", "MS"), value("trace", "FILE"), flag("json"), flag("help"),
                  flag("version"), value("from", "N"), value("to", "NO"), value("count", "N"),
                  value("csv", "FILE"), flag("by-uid"), value("from-line", "LINE"),
                  value("interval", "MS"), flag("reconnect"), value("include", "NAME"), flag("dry-run")});
    // The parser skips args[0], the program name; unknown options and missing values fail here
    // with the parser's own text.
    if (!p.parse(args))
        return fail(p.errorText());
    result.help = p.isSet(QStringLiteral("help"));
    result.version = p.isSet(QStringLiteral("version"));
    if (result.help || result.version)
        return result;

    CtlOptions o;
    o.words = p.positionalArguments();
    if (o.words.isEmpty())
        return fail(QStringLiteral("no command given (see --help)"));
    const QString command = o.words.first();
    const QString sub = o.words.value(1);
    // key joins the first two words, e.g. "clock get". For a command without sub-commands it still
    // includes the second word, which only shows in the unknown-command message.
    const QString key = sub.isEmpty() ? command : command + QLatin1Char(' ') + sub;

    // Link.
    const bool tcp = p.isSet(QStringLiteral("tcp")), serial = p.isSet(QStringLiteral("serial"));
    // True when both link options or neither are given; exactly one is required.
    if (tcp == serial)
        return fail(QStringLiteral("give either --tcp HOST:PORT or --serial PATH"));
    if (tcp) {
        const QString t = p.value(QStringLiteral("tcp"));
        // The last colon splits host from port, so a host containing colons keeps them. colon <= 0
        // rejects a missing colon and an empty host, and the port must be 1 to 65535, so "host:0"
        // and "host:80x" both fail.
        const int colon = t.lastIndexOf(QLatin1Char(':'));
        if (colon <= 0 || !Decimal(t.mid(colon + 1), 65535) || Decimal(t.mid(colon + 1), 65535) == 0u)
            return fail(QStringLiteral("bad --tcp '%1': HOST:PORT expected").arg(t));
        o.tcp = true;
        o.host = t.left(colon);
        // The port text is kept as typed, leading zeros included; Decimal only validated it.
        o.port = t.mid(colon + 1);
    } else {
        o.serialPath = p.value(QStringLiteral("serial"));
        if (p.isSet(QStringLiteral("settings"))) {
            // Baud of 3 to 7 digits, parity letter in either case, 5 to 8 data bits and 1, 1.5 or
            // 2 stop bits: "9600,n,8,1" passes, "9600,E,8,3" fails. Without --settings the default
            // in CtlOptions stays.
            static const QRegularExpression def(QStringLiteral("^[0-9]{3,7},[NOEMSnoems],[5-8],(1|1\\.5|2)$"));
            o.serialSettings = p.value(QStringLiteral("settings"));
            if (!def.match(o.serialSettings).hasMatch())
                return fail(QStringLiteral("bad --settings '%1': like 19200,E,8,1").arg(o.serialSettings));
        }
    }
    // Checked after the link block, so a bad --tcp value is reported before a misplaced
    // --settings.
    if (tcp && p.isSet(QStringLiteral("settings")))
        return fail(QStringLiteral("--settings belongs to --serial"));

    // Frame options.
    FrameOptions &f = o.request.frame;
    // Each frame option is switched on only when given, after its value is checked: --id as
    // decimal 0 to 65535, --sn and --pin as hexadecimal of at most 8 and 4 digits.
    if (p.isSet(QStringLiteral("id"))) {
        const auto v = Decimal(p.value(QStringLiteral("id")), 0xFFFF);
        if (!v)
            return fail(QStringLiteral("bad --id '%1': 0 to 65535").arg(p.value(QStringLiteral("id"))));
        f.useId = true;
        f.id = uint16_t(*v);
    }
    if (p.isSet(QStringLiteral("sn"))) {
        const auto v = Hex(p.value(QStringLiteral("sn")), 8);
        if (!v)
            return fail(QStringLiteral("bad --sn '%1': 1 to 8 hexadecimal digits").arg(p.value(QStringLiteral("sn"))));
        f.useSn = true;
        f.sn = *v;
    }
    if (p.isSet(QStringLiteral("pin"))) {
        const auto v = Hex(p.value(QStringLiteral("pin")), 4);
        if (!v)
            return fail(QStringLiteral("bad --pin '%1': 1 to 4 hexadecimal digits").arg(p.value(QStringLiteral("pin"))));
        f.usePin = true;
        f.pin = uint16_t(*v);
    }
    f.crc = p.isSet(QStringLiteral("crc"));
    if (p.isSet(QStringLiteral("aes"))) {
        // A bad key returns through fail, which discards the options, so the flag never reaches a
        // caller without its key.
        f.aes = true;
        if (!ParseAesKeyText(p.value(QStringLiteral("aes")).toStdString(), f.aesKey))
            return fail(QStringLiteral("bad --aes key: 32 hexadecimal digits expected"));
    }
    if (p.isSet(QStringLiteral("route"))) {
        const auto v = Decimal(p.value(QStringLiteral("route")), 0xFFFF);
        if (!v)
            return fail(QStringLiteral("bad --route '%1': 0 to 65535").arg(p.value(QStringLiteral("route"))));
        // An absent --route-mode gives empty text, which selects 4A (type 1); only 4R gives type
        // 2. Upper-casing first lets "4r" through.
        const QString mode = p.value(QStringLiteral("route-mode")).toUpper();
        if (!mode.isEmpty() && mode != QLatin1String("4A") && mode != QLatin1String("4R"))
            return fail(QStringLiteral("bad --route-mode '%1': 4A or 4R").arg(mode));
        o.request.routing.type = mode == QLatin1String("4R") ? 2 : 1;
        o.request.routing.mdIdChecked = true;
        o.request.routing.mdId = uint16_t(*v);
    } else if (p.isSet(QStringLiteral("route-mode"))) {
        return fail(QStringLiteral("--route-mode needs --route ID"));
    }
    if (p.isSet(QStringLiteral("timeout"))) {
        // Zero is refused because timeoutMs 0 means the engine's default; leaving --timeout out
        // gives that default.
        const auto v = Decimal(p.value(QStringLiteral("timeout")), 600000);
        if (!v || *v == 0)
            return fail(QStringLiteral("bad --timeout '%1': 1 to 600000 ms").arg(p.value(QStringLiteral("timeout"))));
        o.timeoutMs = int(*v);
    }
    // Empty when --trace is not given.
    o.traceFile = p.value(QStringLiteral("trace"));
    o.json = p.isSet(QStringLiteral("json"));

    // The command and what it may be given.
    static const QStringList kCommands = {
        QStringLiteral("identify"),  QStringLiteral("send"),         QStringLiteral("clock get"),
        QStringLiteral("clock set"), QStringLiteral("log dump"),     QStringLiteral("cards export"),
        QStringLiteral("cards import"), QStringLiteral("monitor"),  QStringLiteral("profile save"),
        QStringLiteral("profile diff"), QStringLiteral("profile apply")};
    // Only these four commands take a sub-command; their full name is the first two words, so a
    // missing or unknown sub-command fails the lookup below, e.g. "clock" alone gives "unknown
    // command 'clock'".
    const bool hasSub = command == QLatin1String("clock") || command == QLatin1String("log") ||
                        command == QLatin1String("cards") || command == QLatin1String("profile");
    const QString name = hasSub ? key : command;
    if (!kCommands.contains(name))
        return fail(QStringLiteral("unknown command '%1' (see --help)").arg(key));
    // send takes any number of words, clock set up to three (so the time must be one quoted word),
    // each profile command three (the file), other sub-commands two and plain commands one.
    // "identify now" fails with "unexpected argument 'now'".
    const int maxWords = name == QLatin1String("send") ? int(o.words.size())
                         : name == QLatin1String("clock set") || command == QLatin1String("profile") ? 3
                         : hasSub ? 2 : 1;
    if (o.words.size() > maxWords)
        return fail(QStringLiteral("unexpected argument '%1'").arg(o.words.value(maxWords)));
    if (name == QLatin1String("send") && o.words.size() < 2)
        return fail(QStringLiteral("send needs a command code"));
    // profile needs its FILE word; clock set may stop at two words.
    if (command == QLatin1String("profile") && o.words.size() < 3)
        return fail(QStringLiteral("%1 needs a FILE").arg(name));

    // Any command option given to a command not listed for it is rejected before its value is
    // parsed, e.g. --count with cards export gives "--count does not belong to cards export".
    const CommandOption kOwners[] = {
        {"from", {QStringLiteral("log dump"), QStringLiteral("cards export")}},
        {"to", {QStringLiteral("cards export")}},
        {"count", {QStringLiteral("log dump")}},
        {"csv", {QStringLiteral("log dump"), QStringLiteral("cards export"), QStringLiteral("cards import")}},
        {"by-uid", {QStringLiteral("cards import")}},
        {"from-line", {QStringLiteral("cards import")}},
        {"interval", {QStringLiteral("monitor")}},
        {"reconnect", {QStringLiteral("monitor"), QStringLiteral("log dump"), QStringLiteral("cards export"),
                       QStringLiteral("cards import")}},
        {"include", {QStringLiteral("profile apply")}},
        {"dry-run", {QStringLiteral("profile apply")}},
    };
    for (const CommandOption &owner : kOwners)
        if (p.isSet(QString::fromLatin1(owner.name)) && !owner.commands.contains(name))
            return fail(QStringLiteral("--%1 does not belong to %2").arg(QLatin1String(owner.name), name));
    // Three-state result: outer nullopt means bad text, an engaged but empty inner value means the
    // option was not given, and an inner value is the parsed number.
    const auto number = [&p](const char *option, uint32_t max) -> std::optional<std::optional<uint32_t>> {
        if (!p.isSet(QString::fromLatin1(option)))
            return std::optional<uint32_t>();
        const auto v = Decimal(p.value(QString::fromLatin1(option)), max);
        if (!v)
            return std::nullopt;
        return v;
    };
    // from, to and count share the full 32-bit range; an option not given leaves its target empty.
    for (auto [option, target] : {std::pair{"from", &o.from}, std::pair{"to", &o.to}, std::pair{"count", &o.count}}) {
        const auto v = number(option, 0xFFFFFFFF);
        if (!v)
            return fail(QStringLiteral("bad --%1 '%2'").arg(QLatin1String(option), p.value(QLatin1String(option))));
        *target = *v;
    }
    if (o.count && *o.count == 0)
        return fail(QStringLiteral("bad --count '0': 1 or more"));
    // --to equal to --from is accepted as a range of one.
    if (o.from && o.to && *o.to < *o.from)
        return fail(QStringLiteral("--to %1 is below --from %2").arg(*o.to).arg(*o.from));
    if (const auto v = number("from-line", 0x7FFFFFFF); !v || (*v && **v < 2))
        return fail(QStringLiteral("bad --from-line '%1': a data line, 2 or more").arg(p.value(QStringLiteral("from-line"))));
    else if (*v)
        o.fromLine = **v;
    // A negative pause is no pause.
    static const QRegularExpression negative(QStringLiteral("^-[0-9]{1,10}$"));
    // Tested before the number parse because Decimal rejects a sign: "-50" gives 0, while "-"
    // alone or more than ten digits after the minus still fail below. Leaving --interval out keeps
    // the default of 100 ms.
    if (negative.match(p.value(QStringLiteral("interval"))).hasMatch())
        o.intervalMs = 0;
    else if (const auto v = number("interval", 600000); !v)
        return fail(QStringLiteral("bad --interval '%1': 0 to 600000 ms").arg(p.value(QStringLiteral("interval"))));
    else if (*v)
        o.intervalMs = int(**v);
    o.csv = p.value(QStringLiteral("csv"));
    o.byUid = p.isSet(QStringLiteral("by-uid"));
    o.reconnect = p.isSet(QStringLiteral("reconnect"));
    o.include = p.values(QStringLiteral("include"));
    o.dryRun = p.isSet(QStringLiteral("dry-run"));
    // The owner check has already allowed --csv here; this makes it required.
    if (name == QLatin1String("cards import") && o.csv.isEmpty())
        return fail(QStringLiteral("cards import needs --csv FILE"));
    result.options = o;
    return result;
}
