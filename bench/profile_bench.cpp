// Device settings profiles against bare exchanges: a full reader and a full controller
// profile saved (one Get per record) and applied (a Get per record to compare, then a
// Set and a read-back Get per record), each beside the same requests sent as bare
// exchanges in the same run, over TCP loopback to gen2sim. Runs alternate which goes
// first; the medians are printed, with the bytes on the wire and what they take at
// 19,200 baud (10 bits a byte).
//
//   profile_bench [--rounds N]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ctl/ctl_profile.h"
#include "identify/model_table.h"
#include "link/frame.h"
#include "pages/catalogue/catalogue_wire_records.h"

namespace {

struct Sim {
    QProcess process;
    QString port;

    bool start(const char *model)
    {
        process.start(QStringLiteral(GEN2SIM_PROGRAM), {"--tcp", "127.0.0.1:0", "--model", model});
        if (!process.waitForStarted(5000))
            return false;
        while (port.isEmpty()) {
            if (!process.canReadLine() && !process.waitForReadyRead(10000))
                return false;
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("gen2sim: listening on ")))
                port = line.section(QLatin1Char(':'), 2, 2).section(QLatin1Char(' '), 0, 0);
        }
        return true;
    }
    ~Sim()
    {
        process.terminate();
        process.waitForFinished(5000);
    }
};

// The profile link, counting the bytes of every request and answer.
class CountingLink : public CtlProfileLink {
public:
    CountingLink(CtlSession &s) : CtlProfileLink(s, "records"), s_(s) {}
    ProfileAnswer ask(uint16_t command, const QByteArray &data) override
    {
        ProfileAnswer a = CtlProfileLink::ask(command, data);
        bytes += RequestSize(FrameOptions{}, size_t(data.size())) + s_.exchange().rxCount();
        return a;
    }
    qint64 bytes = 0;

private:
    CtlSession &s_;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
    std::vector<double> profileMs, bareMs;
    qint64 profileBytes = 0, bareBytes = 0;
    int exchanges = 0;
};

void Print(const char *what, const Figures &f)
{
    const double p = Median(f.profileMs), b = Median(f.bareMs);
    std::printf("%-22s %4d exchanges  profile %8.2f ms  bare %8.2f ms  %+6.1f%%  %6lld bytes (bare %lld)  at 19200 baud %7.0f ms\n",
                what, f.exchanges, p, b, b > 0 ? (p - b) * 100.0 / b : 0.0, static_cast<long long>(f.profileBytes),
                static_cast<long long>(f.bareBytes), double(f.profileBytes) * 10.0 * 1000.0 / 19200.0);
}

int Bench(const char *model, int rounds)
{
    Sim sim;
    if (!sim.start(model)) {
        std::fprintf(stderr, "profile_bench: gen2sim did not start\n");
        return 1;
    }
    QString out, err;
    QTextStream o(&out), e(&err);
    CtlIo io{o, e, false};
    CtlOptions opt;
    opt.tcp = true;
    opt.host = QStringLiteral("127.0.0.1");
    opt.port = sim.port;
    CtlSession s(opt, io);
    if (s.open() != kExitOk) {
        std::fprintf(stderr, "profile_bench: no link to gen2sim\n");
        return 1;
    }
    const uint16_t code = uint16_t(QString::fromLatin1(model).toUInt(nullptr, 16));
    const QList<const WireRecord *> records = ProfileRecordsFor(code);
    CountingLink first(s);
    const Profile profile = SaveProfile(first, {code, QString::fromLatin1(FindModel(code)->name), {}, {}, 0});
    QStringList all;
    for (const ProfileEntry &entry : profile.entries)
        if (entry.read)
            all << entry.name;

    // The same requests as bare exchanges: a Get per record, or a Get, a Set and a Get.
    const auto bare = [&](bool write, qint64 &bytes) {
        const auto send = [&](uint16_t command, const QByteArray &data) {
            s.send(command, reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()));
            bytes += RequestSize(FrameOptions{}, size_t(data.size())) + s.exchange().rxCount();
        };
        for (const WireRecord *r : records)
            send(r->command, QByteArray::fromHex(r->getData));
        if (write)
            for (const ProfileEntry &entry : profile.entries) {
                const WireRecord *r = FindWireRecord(entry.name.toStdString());
                send(r->command, entry.bytes);
                send(r->command, QByteArray::fromHex(r->getData));
            }
    };
    Figures save, apply;
    save.exchanges = int(records.size());
    apply.exchanges = 3 * int(records.size());
    for (int round = 0; round < rounds; ++round) {
        for (int half = 0; half < 2; ++half) {
            const bool profileFirst = round % 2 == 0;
            const bool runProfile = (half == 0) == profileFirst;
            QElapsedTimer t;
            if (runProfile) {
                CountingLink link(s);
                t.start();
                SaveProfile(link, {code, {}, {}, {}, 0});
                save.profileMs.push_back(double(t.nsecsElapsed()) / 1e6);
                save.profileBytes = link.bytes;
                CountingLink applyLink(s);
                t.start();
                CompareProfile(applyLink, profile, code);
                ApplyProfile(applyLink, profile, all);
                apply.profileMs.push_back(double(t.nsecsElapsed()) / 1e6);
                apply.profileBytes = applyLink.bytes;
            } else {
                qint64 bytes = 0;
                t.start();
                bare(false, bytes);
                save.bareMs.push_back(double(t.nsecsElapsed()) / 1e6);
                save.bareBytes = bytes;
                bytes = 0;
                t.start();
                bare(true, bytes);
                apply.bareMs.push_back(double(t.nsecsElapsed()) / 1e6);
                apply.bareBytes = bytes;
            }
        }
    }
    std::printf("model %s (%s), %lld records, %d rounds, medians:\n", model, FindModel(code)->name,
                static_cast<long long>(records.size()), rounds);
    Print("  save", save);
    Print("  apply (full)", apply);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 21;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else {
            std::fprintf(stderr, "usage: profile_bench [--rounds N]\n");
            return 2;
        }
    }
    // A reader with keypad, display and module port; a door controller.
    return Bench("0x0121", rounds) || Bench("0x8901", rounds);
}
