// Junk typed into every editable field of every page a simulated device shows, and every
// button of that page pressed: whatever is typed, no request carries a field cut, wrapped
// or replaced by something that is neither what was typed nor the field's declared
// fallback, and a refusal never leaves a green result line.
//
// A button counts as reading a field when typing "7", "8" or "q" into the field changes
// what the button sends. For each such pair, every junk text must be refused (a message
// box, nothing sent, "Command error!" on yellow), or send what it sends with the field
// left as it was or holding "q" (the fallback of a text that is no number), or send the
// text itself (as characters, or as the bytes its hexadecimal digits or its number
// stand for).
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cctype>

#include "controller_model.h"
#include "door_model.h"
#include "exciter_model.h"
#include "gui_fixture.h"
#include "identify/model_table.h"
#include "module_port_model.h"
#include "radio_modules.h"
#include "reader_model.h"
#include "reader_modules.h"
#include "reader_peripherals.h"
#include "sweep_values_support.h"
#include "text_convert.h"
#include "uhf_model.h"
#include "wifi_model.h"

namespace {

// Faults the sweep found that belong to other changes of the same issue, kept here so
// the sweep stays a guard for everything else; each is named in the branch's report.
// The ISO15693 box holds data for up to eight blocks and the block count decides how
// many are sent: not a cut.
const char *const kKnown[] = {
    "ed15693Write/btn15693Write",  // data for eight blocks, the count sends some
};

bool Known(const QString &where)
{
    for (const char *k : kKnown)
        if (where.contains(QLatin1String(" ") + QLatin1String(k)) ||
            where.contains(QLatin1String(" ") + QString::fromLatin1(k).replace(QLatin1Char('/'), QLatin1String(" / "))))
            return true;
    return false;
}

struct Junk {
    const char *name;
    QString text;
};

const QList<Junk> &JunkTable()
{
    static const QList<Junk> table = {
        {"empty", QString()},
        {"blanks", QStringLiteral("   ")},
        {"minus one", QStringLiteral("-1")},
        {"eleven nines", QStringLiteral("99999999999")},
        {"0x alone", QStringLiteral("0x")},
        {"zz", QStringLiteral("zz")},
        {"300 hex digits", QStringLiteral("AB").repeated(150)},
        {"full-width digits", QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93")},
        {"2000 characters", QString(2000, QLatin1Char('W'))},
        {"format marks", QStringLiteral("%s%n")},
        {"emoji", QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    return table;
}

// One request as the simulator received it.
struct Sent {
    uint16_t command;
    QByteArray data;
    bool operator==(const Sent &o) const { return command == o.command && data == o.data; }
};
using Requests = QList<Sent>;

// What one press did.
struct Press {
    Requests requests;
    bool boxed = false;  // a modal message appeared
    QString line;
    unsigned color = 0;
    QString box;
};

// The tab page a widget sits on: the nearest ancestor that is a page of a tab widget.
QWidget *SheetOf(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; w = p, p = p->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(p);
        if (stack && qobject_cast<QTabWidget *>(stack->parentWidget()))
            return w;
    }
    return nullptr;
}

QTabWidget *TabsOf(QWidget *sheet)
{
    auto *stack = qobject_cast<QStackedWidget *>(sheet->parentWidget());
    return stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
}

bool TabShown(QWidget *sheet)
{
    QTabWidget *tabs = TabsOf(sheet);
    return tabs && tabs->isTabVisible(tabs->indexOf(sheet));
}

// Brings a sheet and every tab above it to the front.
void Front(QWidget *sheet)
{
    for (QWidget *s = sheet; s;) {
        QTabWidget *tabs = TabsOf(s);
        if (!tabs)
            break;
        tabs->setCurrentWidget(s);
        s = SheetOf(tabs);
    }
}

QByteArray Utf16(const QString &t, bool bigEndian)
{
    QByteArray out;
    for (QChar c : t) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

QByteArray Reversed(QByteArray b)
{
    std::reverse(b.begin(), b.end());
    return b;
}

// The byte strings a request may carry a typed text as.
QList<QByteArray> Encodings(const QString &t)
{
    QList<QByteArray> out{t.toUtf8(), Utf16(t, true), Utf16(t, false)};
    const QString trimmed = t.trimmed();
    bool hex = !trimmed.isEmpty();
    for (QChar c : trimmed)
        hex = hex && c.unicode() < 128 && std::isxdigit(c.unicode());
    if (hex) {
        const QString even = trimmed.size() % 2 ? QLatin1Char('0') + trimmed : trimmed;
        const QByteArray bytes = QByteArray::fromHex(even.toLatin1());
        out << bytes << Reversed(bytes);
        // Digits from the left, an odd count padded with F (a PIN) or 0 (the display's
        // UID, sent last byte first).
        if (trimmed.size() % 2) {
            out << QByteArray::fromHex((trimmed + QLatin1Char('F')).toLatin1());
            const QByteArray zero = QByteArray::fromHex((trimmed + QLatin1Char('0')).toLatin1());
            out << zero << Reversed(zero);
        }
    }
    // A number that fits 32 bits, big- or little-endian in 1, 2 or 4 bytes.
    if (const auto v = StrToIntStrict(trimmed.toStdString()); v && *v >= 0 && *v <= 0xFFFFFFFFll) {
        for (int width : {1, 2, 4}) {
            if (width < 4 && *v >= (int64_t(1) << (8 * width)))
                continue;
            QByteArray be;
            for (int i = width - 1; i >= 0; --i)
                be += char((*v >> (8 * i)) & 0xFF);
            out << be << Reversed(be);
        }
    }
    return out;
}

bool Carries(const Requests &rs, const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return true;  // nothing typed but blanks: an empty field is what was typed
    const QList<QByteArray> forms = Encodings(typed);
    for (const Sent &s : rs) {
        // The free command sends what was typed as the command code itself.
        const QByteArray whole = QByteArray(1, char(s.command >> 8)) + char(s.command & 0xFF) + s.data;
        for (const QByteArray &f : forms)
            if (!f.isEmpty() && whole.contains(f))
                return true;
    }
    return false;
}

class Sweep {
public:
    Sweep(GuiFixture &f, QStringList &findings, int &presses) : f_(f), findings_(findings), presses_(presses) {}

    // Every field against every button of its sheet.
    void sheet(QWidget *sheet, const QString &family)
    {
        Front(sheet);
        QCoreApplication::processEvents();
        QList<QWidget *> fields;
        QList<QPushButton *> buttons;
        for (QWidget *w : sheet->findChildren<QWidget *>()) {
            if (SheetOf(w) != sheet || !w->isVisible() || !w->isEnabled() || w->objectName().isEmpty())
                continue;
            if (auto *e = qobject_cast<QLineEdit *>(w); e && !e->isReadOnly())
                fields << w;
            else if (auto *m = qobject_cast<QPlainTextEdit *>(w); m && !m->isReadOnly())
                fields << w;
            else if (auto *b = qobject_cast<QPushButton *>(w))
                buttons << b;
        }
        snapshot(sheet);
        // The start buttons of the live loops: a loop sends as often as it runs.
        static const QStringList loops = {QStringLiteral("btnAutoRead"), QStringLiteral("btnRunReadBlock"),
                                          QStringLiteral("btnAutoDIDO"), QStringLiteral("btnWieCard"),
                                          QStringLiteral("btnFactoryAuto")};
        for (QPushButton *b : buttons) {
            if (loops.contains(b->objectName()))
                continue;
            // A button that sends nothing, waits out a time-out, or sends something else
            // each time (a clock, a counter) is not swept: there is nothing to compare.
            restore();
            QElapsedTimer t;
            t.start();
            const Press base = press(b);
            if (base.requests.isEmpty() || t.elapsed() > 100)
                continue;
            restore();
            if (press(b).requests != base.requests)
                continue;
            for (QWidget *field : fields)
                pair(field, b, base, family);
        }
    }

private:
    void snapshot(QWidget *sheet)
    {
        texts_.clear();
        indexes_.clear();
        checks_.clear();
        for (QLineEdit *e : sheet->findChildren<QLineEdit *>())
            texts_.append({e, e->text()});
        for (QComboBox *c : sheet->findChildren<QComboBox *>())
            indexes_.append({c, c->currentIndex()});
        for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
            if (b->isCheckable())
                checks_.append({b, b->isChecked()});
    }

    void restore()
    {
        for (const auto &[e, t] : texts_)
            e->setText(t);
        for (const auto &[c, i] : indexes_)
            c->setCurrentIndex(i);
        for (const auto &[b, on] : checks_)
            b->setChecked(on);
    }

    // As a user types it: a box with a typing limit takes the first characters up to
    // its limit and no more.
    static void type(QWidget *field, const QString &text)
    {
        if (auto *e = qobject_cast<QLineEdit *>(field)) {
            const int limit = e->property("typingLimit").toInt();
            e->setText(limit > 0 ? text.left(limit) : text);
        }
        else if (auto *m = qobject_cast<QPlainTextEdit *>(field))
            m->setPlainText(text);
    }

    static QString held(QWidget *field)
    {
        if (auto *e = qobject_cast<QLineEdit *>(field))
            return e->text();
        if (auto *m = qobject_cast<QPlainTextEdit *>(field))
            return m->toPlainText();
        return {};
    }

    Press press(QPushButton *b)
    {
        f_.clearRequests();
        const int boxes = int(f_.messageBoxes.size());
        // A green line of our own: a press that refuses without a word would leave it.
        f_.window->ShowMessageLine(true, QStringLiteral("sweep"));
        if (b->isEnabled() && b->isVisible())
            b->click();
        ++presses_;
        Press p;
        for (const SimRequest &r : f_.requests())
            p.requests << Sent{r.command, r.data};
        p.boxed = f_.messageBoxes.size() > boxes;
        if (p.boxed)
            p.box = f_.messageBoxes.last();
        p.line = f_.message();
        p.color = f_.messageColor();
        return p;
    }

    Press pressWith(QWidget *field, const QString &text, QPushButton *b)
    {
        restore();
        type(field, text);
        return press(b);
    }

    void pair(QWidget *field, QPushButton *b, const Press &base, const QString &family)
    {
        const Press seven = pressWith(field, QStringLiteral("7"), b);
        const Press q = pressWith(field, QStringLiteral("q"), b);
        const bool reads = seven.requests != base.requests || q.requests != base.requests || seven.boxed || q.boxed;
        if (!reads)
            return;
        for (const Junk &j : JunkTable()) {
            restore();
            type(field, j.text);
            const QString typed = held(field);
            const Press p = press(b);
            const QString where = QStringLiteral("%1 %2 / %3 (%4)")
                                      .arg(family, field->objectName(), b->objectName(), QLatin1String(j.name));
            if (p.boxed || p.requests.isEmpty()) {
                if (p.color == 0x008000u)
                    findings_ << where + QStringLiteral(": refused, the result line stays green: ") + p.line;
                if (p.boxed && !p.requests.isEmpty())
                    findings_ << where + QStringLiteral(": refused, yet sent");
                if (p.boxed && p.box.contains(QChar(0xFFFD)))
                    findings_ << where + QStringLiteral(": the message does not quote what was typed: ") + p.box;
                continue;
            }
            if (p.requests == base.requests || p.requests == q.requests || Carries(p.requests, typed))
                continue;
            if (Known(where)) {
                qInfo("known: %s", qPrintable(where));
                continue;
            }
            QStringList sent;
            for (const Sent &s : p.requests)
                sent << QStringLiteral("%1:%2").arg(s.command, 4, 16, QLatin1Char('0')).arg(QString::fromLatin1(s.data.toHex()));
            findings_ << where + QStringLiteral(": '%1' went out as %2").arg(typed.left(24), sent.join(QLatin1Char(' ')));
        }
    }

    GuiFixture &f_;
    QStringList &findings_;
    int &presses_;
    QList<std::pair<QLineEdit *, QString>> texts_;
    QList<std::pair<QComboBox *, int>> indexes_;
    QList<std::pair<QAbstractButton *, bool>> checks_;
};

}  // namespace

class SweepJunk : public QObject {
    Q_OBJECT
private slots:
    void everyFieldOfEveryPage_data();
    void everyFieldOfEveryPage();
    void cleanupTestCase();

private:
    QSet<QString> swept_;  // a page swept for one family is not swept again for the next
    int presses_ = 0;
};

void SweepJunk::everyFieldOfEveryPage_data()
{
    // One model of each family: models that show the same pages are one family.
    QTest::addColumn<int>("code");
    QSet<QString> families;
    for (const ModelRow &row : ModelTable()) {
        const QString key = QLatin1String(row.showPages ? row.showPages : "") + QLatin1Char('|') +
                            QLatin1String(row.hidePages ? row.hidePages : "") + QLatin1Char('|') +
                            QString::number(row.wallBox);
        if (!families.contains(key)) {
            families.insert(key);
            QTest::addRow("%04x", row.code) << int(row.code);
        }
    }
}

void SweepJunk::cleanupTestCase()
{
    qInfo("junk sweep: %d sheets, %d presses", int(swept_.size()), presses_);
}

void SweepJunk::everyFieldOfEveryPage()
{
    QFETCH(int, code);
    QStringList findings;
    QSet<QString> &swept = swept_;
    int &presses = presses_;
    {
        GuiFixture f(ToolEdition::Shipped(), uint16_t(code));
        AttachSimFamilies(f.device);
        if (!f.connectTcp() || !f.identify())
            QSKIP("the window does not take this model");
        // A loop a button starts is stopped at once: the sweep wants its first request.
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, [&f] {
            if (f.window->loopRunning())
                if (auto *stop = f.control<QPushButton>(QStringLiteral("btnStop")); stop && stop->isEnabled())
                    stop->click();
        });
        stopper.start(20);
        const QString family = QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0'));
        auto *pages = f.control<QTabWidget>(QStringLiteral("pcCommand"));
        QList<QWidget *> sheets;
        for (int i = 0; i < pages->count(); ++i) {
            if (!pages->isTabVisible(i))
                continue;
            QWidget *page = pages->widget(i);
            sheets << page;
            for (QTabWidget *inner : page->findChildren<QTabWidget *>())
                for (int k = 0; k < inner->count(); ++k)
                    if (inner->isTabVisible(k))
                        sheets << inner->widget(k);
        }
        Sweep sweep(f, findings, presses);
        for (QWidget *sheet : sheets) {
            const QString name = sheet->objectName();
            if (swept.contains(name) || !TabShown(sheet))
                continue;
            swept.insert(name);
            QElapsedTimer t;
            t.start();
            const int before = presses;
            sweep.sheet(sheet, family);
            qInfo("%s %s: %d presses, %lld ms", qPrintable(family), qPrintable(name), presses - before,
                  static_cast<long long>(t.elapsed()));
        }
    }
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

QTEST_MAIN(SweepJunk)
#include "sweep_junk.moc"
