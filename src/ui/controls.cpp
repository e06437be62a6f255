/*
 * Creates the window's controls and gives every one its objectName. Checks, radios, edits, combos
 * and mirrored scroll bars are registered with TrackDeviceValue so that device answers can be told
 * from user edits. MakeEdit caps typing with a TypingLimit validator instead of maxLength, which
 * leaves text set by code uncut. The rest are small helpers: background painting, text conversion,
 * a loop-start property and the serial-format item lists.
 */
#include "controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QValidator>

#include "device_values.h"

namespace {
// Sets the name and hands back the same pointer, so a factory can create, name and keep a widget
// in one expression.
template <class T>
T *Named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
// Limits what the user types or pastes to `limit` characters. Unlike a line edit's own
// maximum length, a validator is not consulted by setText, so a longer value that the
// device answered is shown whole; while such a value is on show, the user can still edit
// it (a validator only refuses a change that makes an acceptable text unacceptable).
class TypingLimit : public QValidator {
public:
    TypingLimit(int limit, QObject *parent) : QValidator(parent), limit_(limit) {}
    // Decides by length alone. With limit 4, a fifth typed character makes the text Invalid and
    // the edit rejects it.
    State validate(QString &input, int &) const override
    {
        return input.size() <= limit_ ? Acceptable : Invalid;
    }

private:
    int limit_;
};

}  // namespace

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = Named(new QPushButton(text, parent), name);
    b->setAutoDefault(false);
    return b;
}

QCheckBox *MakeCheck(QWidget *parent, const char *name, const QString &text, bool checked)
{
    auto *c = Named(new QCheckBox(text, parent), name);
    c->setChecked(checked);
    // Tracked after setChecked, so the starting tick is recorded as the box's default rather than
    // seen as a change.
    TrackDeviceValue(c);
    return c;
}

QRadioButton *MakeRadio(QWidget *parent, const char *name, const QString &text, bool checked)
{
    auto *r = Named(new QRadioButton(text, parent), name);
    r->setChecked(checked);
    TrackDeviceValue(r);
    return r;
}

// maxLength limits what the user types or pastes; it is kept in the property
// "typingLimit". Text set by code is never cut: a device value longer than the limit is
// shown whole (see device_values.h).
QLineEdit *MakeEdit(QWidget *parent, const char *name, const QString &text, int maxLength)
{
    auto *e = Named(new QLineEdit(text, parent), name);
    // Zero or a negative length leaves typing free. The limit is also stored as a property so it
    // can be read back from the widget.
    if (maxLength > 0) {
        e->setValidator(new TypingLimit(maxLength, e));
        e->setProperty("typingLimit", maxLength);
    }
    TrackDeviceValue(e);
    return e;
}

QLineEdit *MakeReadOnlyEdit(QWidget *parent, const char *name, const QString &text)
{
    auto *e = Named(new QLineEdit(text, parent), name);
    e->setReadOnly(true);
    TrackDeviceValue(e);
    return e;
}

QComboBox *MakeCombo(QWidget *parent, const char *name, const QStringList &items, int index, bool editable)
{
    auto *c = Named(new QComboBox(parent), name);
    c->setEditable(editable);
    c->addItems(items);
    // With an index outside the list, the combo keeps the selection that addItems made.
    if (index >= 0 && index < items.size())
        c->setCurrentIndex(index);
    TrackDeviceValue(c);
    return c;
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text)
{
    return Named(new QLabel(text, parent), name);
}

QLabel *MakePanel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = Named(new QLabel(text, parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAutoFillBackground(true);
    l->setMinimumWidth(60);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QGroupBox *MakeGroup(QWidget *parent, const char *name, const QString &title)
{
    return Named(new QGroupBox(title, parent), name);
}

QTabWidget *MakeTabs(QWidget *parent, const char *name)
{
    return Named(new QTabWidget(parent), name);
}

QWidget *AddSubPage(QTabWidget *tabs, const char *name, const QString &caption)
{
    auto *page = Named(new QWidget(tabs), name);
    tabs->addTab(page, caption);
    return page;
}

void SetBackground(QWidget *w, int rgb)
{
    if (!w)
        return;
    QPalette pal = w->palette();
    // Line edits paint their text area with the Base role; other widgets fill with the Window
    // role.
    const QPalette::ColorRole role =
        qobject_cast<QLineEdit *>(w) ? QPalette::Base : QPalette::Window;
    // A negative value takes the role's colour from a default QPalette, which is the application
    // palette.
    if (rgb < 0)
        pal.setColor(role, QPalette().color(role));
    else
        pal.setColor(role, QColor::fromRgb(QRgb(rgb)));
    w->setAutoFillBackground(true);
    w->setPalette(pal);
}

std::string S(const QLineEdit *edit)
{
    return edit->text().toStdString();
}

namespace {
constexpr const char *kLoopStartProperty = "loopStart";
}  // namespace

void MarkLoopStart(QWidget *button)
{
    button->setProperty(kLoopStartProperty, true);
}

bool IsLoopStart(const QWidget *widget)
{
    return widget->property(kLoopStartProperty).toBool();
}

void ShowWhole(QLineEdit *edit, const QString &text)
{
    // ShowDevice widens a plain maximum length when the text is longer, then marks the box as
    // holding a device value.
    ShowDevice(edit, text);
}

const QStringList &BaudItems()
{
    // The index travels, not the text, so the order is fixed: 9600 is index 8.
    static const QStringList items = {"300",   "600",   "1200",  "1800",  "2400",
                                      "3600",  "4800",  "7200",  "9600",  "14400",
                                      "19200", "28800", "38400", "57600", "115200"};
    return items;
}

const QStringList &ParityItems()
{
    static const QStringList items = {"No Parity", "Odd Parity", "Even Parity"};
    return items;
}

const QStringList &DataBitsItems()
{
    static const QStringList items = {"7 Data Bits", "8 Data Bits"};
    return items;
}

const QStringList &StopBitsItems()
{
    static const QStringList items = {"1 Stop Bits", "2 Stop Bits"};
    return items;
}

QScrollBar *MakeMirroredScroll(QWidget *parent, const char *name, int minimum, int maximum, int value, QLabel *panel,
                               int minimumWidth)
{
    auto *bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(minimum, maximum);
    bar->setValue(value);
    bar->setMinimumWidth(minimumWidth);
    // The panel is filled only after setRange and setValue, so it shows the clamped value. For
    // example, value 300 with range 0..255 shows 255.
    panel->setText(QString::number(bar->value()));
    QObject::connect(bar, &QScrollBar::valueChanged, panel, [panel](int v) { panel->setText(QString::number(v)); });
    MirrorDeviceValue(bar, panel);
    return bar;
}
