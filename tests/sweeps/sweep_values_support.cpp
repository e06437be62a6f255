/*
 * Shares the helpers the value sweeps run on. SweepWindow holds a GuiFixture built with the
 * edition that shows every page and a simulated device given every command family. Its open
 * connects, identifies, shows one page and clears the recorded requests, so lastOf and later
 * checks see only what that page sent. ValueOf reads what a widget shows according to its type.
 * ShownValues snapshots every value widget of a page through it, and IsBlank compares that same
 * value with what a cleared widget of that type shows.
 */
#include "sweep_values_support.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "apdu_model.h"
#include "controller_model.h"
#include "door_model.h"
#include "exciter_model.h"
#include "module_port_model.h"
#include "radio_modules.h"
#include "reader_model.h"
#include "reader_modules.h"
#include "reader_peripherals.h"
#include "uhf_model.h"
#include "wifi_model.h"

SweepWindow::SweepWindow(uint16_t model) : f(ToolEdition::FromName(QStringLiteral("AllPages")), model)
{
    AttachSimFamilies(f.device);
}

bool SweepWindow::open(const char *page)
{
    if (!f.connectTcp() || !f.identify())
        return false;
    f.showPage(QLatin1String(page));
    f.clearRequests();
    return true;
}

bool SweepWindow::resultOk() const
{
    // A command counts as done only when the status message equals the tool's own command-OK text;
    // any other message, an empty one included, counts as a failure.
    return f.message() == f.window->Text(TextId::CommandOk);
}

SimRequest SweepWindow::lastOf(uint16_t command) const
{
    const QList<SimRequest> all = f.requests();
    // Walking from the back makes the newest matching request win; a default-built SimRequest
    // comes back when none matches.
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (it->command == command)
            return *it;
    return {};
}

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

QVariant ValueOf(const QWidget *box)
{
    if (auto *e = qobject_cast<const QLineEdit *>(box))
        return e->text();
    if (auto *l = qobject_cast<const QLabel *>(box))
        return l->text();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(box))
        return m->toPlainText();
    // Lists give their index, not their text, so an empty list or one with no selection shows as
    // -1, which IsBlank treats as blank.
    if (auto *c = qobject_cast<const QComboBox *>(box))
        return c->currentIndex();
    if (auto *b = qobject_cast<const QAbstractButton *>(box))
        return b->isChecked();
    if (auto *s = qobject_cast<const QAbstractSlider *>(box))
        return s->value();
    return {};
}

QList<ShownValue> ShownValues(QWidget *page)
{
    QList<ShownValue> values;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (button && !button->isCheckable())
            continue;  // a command button's caption is no value
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("lbl")) || name.startsWith(QLatin1String("qt_")))
            continue;  // captions
        if (qobject_cast<QComboBox *>(w->parentWidget()))
            continue;  // an editable list's own edit box
        const QVariant v = ValueOf(w);
        if (v.isValid())
            values << ShownValue{w, v};
    }
    return values;
}

bool IsBlank(const QWidget *box)
{
    const QVariant v = ValueOf(box);
    if (qobject_cast<const QComboBox *>(box))
        return v.toInt() == -1;
    if (qobject_cast<const QAbstractButton *>(box))
        return !v.toBool();
    if (auto *s = qobject_cast<const QAbstractSlider *>(box))
        return v.toInt() == s->minimum();  // a bar has no blank position
    return v.toString().isEmpty();
}

QString Describe(const ShownValue &v)
{
    return v.box->objectName() + QLatin1Char('=') + v.value.toString();
}
