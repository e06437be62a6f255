// gen2sim: serves one simulated device over TCP (loopback only, one client at a time)
// and/or a pseudo-terminal until SIGTERM or SIGINT.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>

#include <csignal>
#include <utility>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

#include "card_script.h"
#include "controller_model.h"
#include "identify/model_table.h"
#include "factory_model.h"
#include "search_responder.h"
#include "sim_device.h"
#include "sim_families.h"
#include "sim_pty.h"
#include "sim_state.h"
#include "sim_tcp_server.h"

namespace {

// Exit status for a bad command line, kept apart from the 1 returned when the pseudo-terminal
// cannot be opened.
constexpr int kUsageError = 2;
// Both ends of the socket pair that carries signals into the event loop: the handler writes to
// element 1 and the notifier watches element 0.
int signalPipe[2] = {-1, -1};

// Writes one byte and does nothing else, since write is one of the few calls allowed inside a
// signal handler; its result is ignored.
void onSignal(int)
{
    const char b = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &b, 1);
}

// A signal handler may not touch Qt; it wakes the event loop through a socket pair.
void quitOnSignals(QCoreApplication &app)
{
    // If the pair cannot be made, no handler is installed and SIGTERM and SIGINT keep their
    // default action, which ends the process without the counters line.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    // The byte's arrival wakes the notifier, and quitting makes app.exec return so that main still
    // prints the counters.
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART resumes system calls the signal interrupted, so reads and writes elsewhere do not
    // fail with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

int usageError(const QString &message)
{
    std::fprintf(stderr, "gen2sim: %s\n", qPrintable(message));
    return kUsageError;
}

// Decimal, or hexadecimal with "0x".
bool parseNumber(const QString &text, quint32 max, quint32 &out)
{
    bool ok = false;
    // Base 0 takes the base from the prefix: "0x1A" and "26" both give 26, but a leading zero
    // means octal, so "010" gives 8.
    const qulonglong v = text.trimmed().toULongLong(&ok, 0);
    // The limit is checked on the 64-bit value before narrowing, so "70000" against 65535 is
    // refused instead of wrapping.
    if (!ok || v > max) return false;
    out = quint32(v);
    return true;
}

// Hexadecimal, with or without "0x".
bool parseHex(QString text, quint32 max, quint32 &out)
{
    text = text.trimmed();
    // Stripping the prefix here lets both forms reach the base-16 parse alike: "0x1F" and "1F"
    // both give 31.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) text = text.mid(2);
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok, 16);
    if (!ok || v > max) return false;
    out = quint32(v);
    return true;
}

// "ADDR:PORT", the address of IPv6 in brackets ("[::1]:5001").
bool parseEndpoint(const QString &text, QHostAddress &address, quint16 &port)
{
    // The last colon splits host from port so the colons of an IPv6 address stay in the host; a
    // missing colon or an empty host is refused.
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0) return false;
    QString host = text.left(colon);
    // Brackets are removed only as a pair, and both "[::1]:5001" and "::1:5001" give host ::1 and
    // port 5001.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) host = host.mid(1, host.size() - 2);
    // setAddress takes numeric addresses only, so localhost is mapped to the IPv4 loopback by
    // hand.
    if (host == QLatin1String("localhost")) host = QStringLiteral("127.0.0.1");
    quint32 p = 0;
    // A host that is not an address, or a port above 65535, refuses the whole text.
    if (!address.setAddress(host) || !parseNumber(text.mid(colon + 1), 65535, p)) return false;
    port = quint16(p);
    return true;
}

// The family of a model, from the pages the tool shows for it.
const char *ModelFamily(const ModelRow &row)
{
    // showPages is a space-separated list of page names; a null list counts as no pages.
    const QStringList pages = QString::fromLatin1(row.showPages ? row.showPages : "").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto has = [&pages](const char *page) { return pages.contains(QLatin1String(page)); };
    // The order of these tests decides the family: controller pages come first, then the wall-box
    // flag, so a wall-box model without controller pages is a reader whatever other pages it
    // shows.
    if (has("tsController") || has("tsLog")) {
        if (!row.wallBox)
            return "door controller";
        return has("tsUHF") ? "wall-box UHF controller" : "wall-box controller";
    }
    if (row.wallBox)
        return "wall-box reader";
    if (has("tsLynx") || has("tsLynxD") || has("tsOrbit"))
        return "radio";
    if (has("tsWiFi"))
        return "Wi-Fi module";
    if (has("tsNova"))
        return "Nova panel";
    if (has("tsPrint"))
        return "printer";
    // With a reader page, a Pulsar model is not an exciter and falls through to the tests below.
    if ((has("tsPulsarS") || has("tsPulsarM")) && !has("tsReader"))
        return "exciter";
    if (has("tsWiegand"))
        return "Wiegand converter";
    if (has("tsFingerprint"))
        return "fingerprint reader";
    if (has("tsKeypad") && !has("tsReader"))
        return "keypad";
    if (has("tsReader"))
        return has("tsKeypad") ? "reader with keypad" : "reader";
    if (has("tsDIDO"))
        return "I/O module";
    if (has("tsClock"))
        return "door controller";
    // Models with the common pages only, by the range of their code: the radio
    // network's nodes (0x84xx), the serial-to-network modules (0x07xx), I/O boards.
    const unsigned range = row.code >> 8;
    // Only the high byte of the code counts here: 0x0712 shifts to 0x07 and becomes "network
    // module", and any range other than 0x84 or 0x07 becomes "I/O module".
    return range == 0x84 ? "radio" : range == 0x07 ? "network module" : "I/O module";
}

// --list-models: code, name and family of every model the tool knows.
void printModels()
{
    // Rows print in table order; a null name prints as blank, padded to 14 columns.
    for (const ModelRow &row : ModelTable())
        std::printf("0x%04X  %-14s %s\n", unsigned(row.code), row.name ? row.name : "", ModelFamily(row));
    std::fflush(stdout);
}

// One line on the way out: what the device received and how many answers it faulted.
void printCounters(const SimCounters &c)
{
    // The per-kind counts follow the total; kinds that never fired are left out, and the brackets
    // are dropped when none fired.
    QString line = QStringLiteral("gen2sim: %1 requests, %2 answers, %3 faulted").arg(c.requests).arg(c.answers).arg(c.faulted());
    QStringList kinds;
    for (int k = 0; k < kSimFaultKinds; ++k)
        if (c.faults[size_t(k)]) kinds << QStringLiteral("%1 %2").arg(QLatin1String(FaultKindName(SimFaultKind(k)))).arg(c.faults[size_t(k)]);
    if (!kinds.isEmpty()) line += QStringLiteral(" (%1)").arg(kinds.join(QStringLiteral(", ")));
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gen2sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GEN2_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated access-control device for the service tool."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption tcp(QStringLiteral("tcp"), QStringLiteral("Serve TCP on ADDR:PORT (loopback only; port 0 = any free port), one client at a time: a second one is refused."), QStringLiteral("ADDR:PORT"));
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Serve on a new pseudo-terminal and print its path."));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Model code, hexadecimal with 0x or decimal (default 0x0101)."), QStringLiteral("CODE"));
    const QCommandLineOption sn(QStringLiteral("sn"), QStringLiteral("Serial number, hexadecimal (default 10010001)."), QStringLiteral("HEX"));
    const QCommandLineOption id(QStringLiteral("id"), QStringLiteral("Device ID, decimal (default 1)."), QStringLiteral("N"));
    const QCommandLineOption pin(QStringLiteral("pin"), QStringLiteral("PIN, hexadecimal (default 0000)."), QStringLiteral("HEX"));
    const QCommandLineOption aesKey(QStringLiteral("aes-key"), QStringLiteral("AES-128 key, 32 hexadecimal digits."), QStringLiteral("TEXT"));
    const QCommandLineOption ses(QStringLiteral("ses"), QStringLiteral("SES-encode the answers to requests without AES."));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Answer every request this many milliseconds late."), QStringLiteral("MS"));
    const QCommandLineOption cards(QStringLiteral("cards"),
        QStringLiteral("Present something to read every MS milliseconds: card numbers, and as the model's pages show them MIFARE cards, Wiegand reads, key presses, PIN entries and input changes."),
        QStringLiteral("MS"));
    const QCommandLineOption listModels(QStringLiteral("list-models"), QStringLiteral("Print every model code with its name and family, and exit."));
    const QCommandLineOption factory(QStringLiteral("factory"), QStringLiteral("Accept the factory writes of serial number, model name and PIN."));
    const QCommandLineOption faults(QStringLiteral("faults"),
        QStringLiteral("Fault answers at random with these kinds, comma-separated: noise, truncate, silence, badcrc, echo, late, split, drop (or all)."),
        QStringLiteral("LIST"));
    const QCommandLineOption faultRate(QStringLiteral("fault-rate"), QStringLiteral("Share of the answers faulted, 0 to 1 (default 0.2)."), QStringLiteral("P"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the fault draws (default 1): the same seed faults the same answers."), QStringLiteral("S"));
    const QCommandLineOption lateMs(QStringLiteral("late-ms"), QStringLiteral("How much later a late answer comes: MS, or MIN-MAX drawn per late answer (default 1500)."), QStringLiteral("MS|MIN-MAX"));
    const QCommandLineOption fillCards(QStringLiteral("fill-cards"), QStringLiteral("Start the controller with N cards in slots 1..N (generated, the same every run)."), QStringLiteral("N"));
    const QCommandLineOption fillLog(QStringLiteral("fill-log"), QStringLiteral("Start the controller with N log events (generated, the same every run)."), QStringLiteral("N"));
    const QCommandLineOption searchPort(QStringLiteral("search-port"),
        QStringLiteral("Answer the tool's network search on 127.0.0.1:PORT (UDP; 0 = any free port)."), QStringLiteral("PORT"));
    const QCommandLineOption state(QStringLiteral("state"),
        QStringLiteral("Keep the device's settings in FILE (JSON): loaded at start when it exists (its model unless --model is given; its ID, PIN and AES key win over the options), written after every request that changed a setting, created when missing."),
        QStringLiteral("FILE"));
    parser.addOptions({tcp, pty, model, sn, id, pin, aesKey, ses, delay, cards, factory, faults, faultRate, seed, lateMs, fillCards, fillLog, searchPort, state, listModels});
    // parse is used instead of process, so help and version are handled by the checks below: they
    // print to stdout and return 0, while a parse error returns 2.
    if (!parser.parse(app.arguments())) return usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("gen2sim %s\n", GEN2_VERSION);
        return 0;
    }
    // Answered before any serving option is required, so --list-models works on its own, even with
    // stray arguments.
    if (parser.isSet(listModels)) {
        printModels();
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    // At least one way to reach the device is needed; --state alone serves nothing.
    if (!parser.isSet(tcp) && !parser.isSet(pty) && !parser.isSet(searchPort))
        return usageError(QStringLiteral("give --tcp ADDR:PORT, --pty and/or --search-port PORT"));

    // The settings a previous run kept; the model code is the file's unless --model says.
    const QString statePath = parser.value(state);
    std::optional<SimState> kept;
    // A state path that does not exist yet is not an error: the file is created further down from
    // the device's starting settings.
    if (parser.isSet(state) && QFileInfo::exists(statePath)) {
        SimStateError error;
        kept = ReadSimStateFile(statePath, &error);
        if (!kept) return usageError(error.text(statePath));
    }

    SimIdentity identity;
    // Only the model is taken from the kept file here; its ID, PIN and key reach the device later
    // through loadState, after the options are applied, which is why the file wins over --id,
    // --pin and --aes-key.
    if (kept) identity.model = kept->model;
    // One scratch value is reused by every numeric option below.
    quint32 v = 0;
    if (parser.isSet(model)) {
        if (!parseNumber(parser.value(model), 0xFFFF, v)) return usageError(QStringLiteral("bad --model '%1'").arg(parser.value(model)));
        identity.model = quint16(v);
    }
    if (parser.isSet(sn)) {
        // Always read as hexadecimal, so "10010001" becomes 0x10010001 and not a decimal number.
        if (!parseHex(parser.value(sn), 0xFFFFFFFF, v)) return usageError(QStringLiteral("bad --sn '%1'").arg(parser.value(sn)));
        identity.serial = v;
    }
    if (parser.isSet(id)) {
        bool ok = false;
        // Decimal only, unlike --model: "0x10" is refused here.
        v = parser.value(id).toUInt(&ok, 10);
        if (!ok || v > 0xFFFF) return usageError(QStringLiteral("bad --id '%1'").arg(parser.value(id)));
        identity.id = quint16(v);
    }
    if (parser.isSet(pin)) {
        if (!parseHex(parser.value(pin), 0xFFFF, v)) return usageError(QStringLiteral("bad --pin '%1'").arg(parser.value(pin)));
        identity.pin = quint16(v);
    }

    SimDevice device(identity);
    if (parser.isSet(aesKey) && !device.setAesKeyText(parser.value(aesKey)))
        return usageError(QStringLiteral("bad --aes-key '%1': 32 hexadecimal digits expected").arg(parser.value(aesKey)));
    device.setSesAnswers(parser.isSet(ses));
    if (parser.isSet(delay)) {
        if (!parseNumber(parser.value(delay), 600000, v)) return usageError(QStringLiteral("bad --delay '%1'").arg(parser.value(delay)));
        // Only the delay is set in this SimFaults, and setFaults is called only when --delay is
        // given.
        SimFaults f;
        f.delayMs = int(v);
        device.setFaults(f);
    }

    SimFaultOptionTexts faultTexts;
    // Each option is passed on only when given, so ParseFaultOptions can tell an absent option
    // from an empty one.
    auto text = [&parser](const QCommandLineOption &o) { return parser.isSet(o) ? std::optional(parser.value(o)) : std::nullopt; };
    faultTexts.faults = text(faults);
    faultTexts.rate = text(faultRate);
    faultTexts.seed = text(seed);
    faultTexts.lateMs = text(lateMs);
    QString faultError;
    // All four fault options are checked together, and the resulting plan is installed even when
    // none of them was given.
    const std::optional<SimFaultPlanSettings> plan = ParseFaultOptions(faultTexts, &faultError);
    if (!plan) return usageError(faultError);
    device.setFaultPlan(*plan);

    AttachSimFamilies(device);
    // Attached whatever the model, so the fill options below always have a controller to fill.
    ControllerModel &controller = ControllerModel::attach(device);
    // One loop serves both fill options through member-function pointers, calling the paired
    // ControllerModel method with a count from 0 to 1000000.
    for (const auto &[option, fill] : {std::pair{&fillCards, &ControllerModel::fillCards}, std::pair{&fillLog, &ControllerModel::fillLog}}) {
        if (!parser.isSet(*option)) continue;
        if (!parseNumber(parser.value(*option), 1000000, v))
            return usageError(QStringLiteral("bad --%1 '%2': 0 to 1000000").arg(option->names().first(), parser.value(*option)));
        (controller.*fill)(int(v));
    }
    if (parser.isSet(factory))
        FactoryModel::attach(device);
    // Loading and the first write come after every attach call, so the state records that models
    // add, such as ModulePortModel's, take part in both.
    if (parser.isSet(state)) {
        SimStateError error;
        if (kept && !device.loadState(*kept, &error)) return usageError(error.text(statePath));
        QString writeError;
        // A missing file is written at once from the starting settings, so it exists even if no
        // setting ever changes; an existing file is only rewritten after a change.
        if (!kept && !WriteSimStateFile(statePath, device.saveState(), &writeError))
            return usageError(QStringLiteral("%1: cannot write: %2").arg(statePath, writeError));
        // Written before the answer goes out: a simulator killed after it loses nothing.
        QObject::connect(&device, &SimDevice::settingsChanged, &app, [&device, statePath] {
            QString error;
            // A failed write is reported on stderr, but the simulator keeps serving.
            if (!WriteSimStateFile(statePath, device.saveState(), &error))
                std::fprintf(stderr, "gen2sim: %s: cannot write: %s\n", qPrintable(statePath), qPrintable(error));
        });
    }
    // FindModel gives null for a code missing from the table, and the script is then built from a
    // null page list.
    const ModelRow *row = FindModel(identity.model);
    CardScript script(device, CardScript::ReadsForPages(row ? row->showPages : nullptr));
    if (parser.isSet(cards)) {
        // Intervals below 100 ms or above 600000 ms are refused; without --cards the script is
        // built but never started.
        if (!parseNumber(parser.value(cards), 600000, v) || v < 100)
            return usageError(QStringLiteral("bad --cards '%1': 100 ms or more").arg(parser.value(cards)));
        script.start(int(v));
    }

    // The server and the terminal exist whether or not their options are given; only listen and
    // open below put them to use.
    SimTcpServer server(&device);
    // The device has one link: a second client is turned away, and said so here.
    QObject::connect(&server, &SimTcpServer::clientRefused, &app, [](const QString &peer) {
        std::printf("gen2sim: refused %s: the device already serves a client (one client at a time)\n", qPrintable(peer));
        std::fflush(stdout);
    });
    SimPty terminal(&device);
    const QString modelText = QString::asprintf("0x%04X", identity.model);
    if (parser.isSet(tcp)) {
        QHostAddress address;
        quint16 port = 0;
        if (!parseEndpoint(parser.value(tcp), address, port))
            return usageError(QStringLiteral("bad --tcp '%1': ADDR:PORT expected").arg(parser.value(tcp)));
        // server.port() prints the port actually bound, so with port 0 the line shows the one the
        // system chose.
        if (!server.listen(address, port)) return usageError(server.errorString());
        // IPv6 addresses are printed in brackets, the same form parseEndpoint accepts.
        const QString host = address.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]").arg(address.toString()) : address.toString();
        std::printf("gen2sim: listening on %s:%u model %s\n", qPrintable(host), unsigned(server.port()), qPrintable(modelText));
    }
    SearchResponder search;
    if (parser.isSet(searchPort)) {
        if (!parseNumber(parser.value(searchPort), 65535, v))
            return usageError(QStringLiteral("bad --search-port '%1'").arg(parser.value(searchPort)));
        if (!search.listen(QHostAddress::LocalHost, quint16(v)))
            return usageError(QStringLiteral("--search-port %1: cannot listen on 127.0.0.1").arg(v));
        std::printf("gen2sim: search answered on 127.0.0.1:%u\n", unsigned(search.port()));
    }
    if (parser.isSet(pty)) {
        // Exits with 1 rather than the usage status, because the command line itself was sound.
        if (!terminal.open()) {
            std::fprintf(stderr, "gen2sim: %s\n", qPrintable(terminal.errorString()));
            return 1;
        }
        std::printf("gen2sim: pty %s\n", qPrintable(terminal.slavePath()));
        // A dropped serial link is a device that vanished; it comes back under a new
        // path, as an adapter plugged in again would.
        QObject::connect(&terminal, &SimPty::closed, &app, [&terminal] {
            if (!terminal.open()) {
                std::fprintf(stderr, "gen2sim: %s\n", qPrintable(terminal.errorString()));
                // If reopening fails, exec returns 1, and the counters are still printed before
                // main returns it.
                QCoreApplication::exit(1);
                return;
            }
            std::printf("gen2sim: pty %s\n", qPrintable(terminal.slavePath()));
            std::fflush(stdout);
        });
    }
    // One flush after every startup line, so a reader of stdout has them all before the event loop
    // starts.
    std::fflush(stdout);

    // Installed last, so a signal that arrives during startup still ends the process by its
    // default action.
    quitOnSignals(app);
    const int result = app.exec();
    // Runs however the loop ended, whether by a signal or by the exit(1) after a failed reopen.
    printCounters(device.counters());
    return result;
}
