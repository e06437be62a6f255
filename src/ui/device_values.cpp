#include "device_values.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

#include "pages/catalogue/catalogue_records.h"
#include "widget_lookup.h"

namespace {

// Dynamic properties of a box: whether it holds a device value now, whether it ever did,
// and what it showed before its first device value.
constexpr const char *kMarked = "gen2DeviceValue";
constexpr const char *kEverMarked = "gen2DeviceValueEver";
constexpr const char *kDefault = "gen2DeviceDefault";
// A scroll bar's panel that mirrors its position (MirrorDeviceValue).
constexpr const char *kMirror = "gen2DeviceMirror";

QLabel *MirrorOf(const QWidget *w)
{
    return qobject_cast<QLabel *>(w->property(kMirror).value<QObject *>());
}

// The kit itself is writing (clearing for a read, giving back defaults): the change says
// nothing about where the value came from.
int kitWriting = 0;

struct KitWrite {
    KitWrite() { ++kitWriting; }
    ~KitWrite() { --kitWriting; }
    KitWrite(const KitWrite &) = delete;
    KitWrite &operator=(const KitWrite &) = delete;
};

QVariant ValueOf(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentIndex();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->isChecked();
    if (auto *s = qobject_cast<const QAbstractSlider *>(w))
        return s->value();
    return {};
}

// Writes a value of the box's own kind (text, index or tick).
void Put(QWidget *w, const QVariant &value)
{
    const KitWrite writing;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(value.toString());
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(value.toString());
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(value.toString());
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setCurrentIndex(value.toInt());
    else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        // One of a group of exclusive buttons is unticked only with the group let go.
        const bool untick = b->isChecked() && !value.toBool();
        QButtonGroup *group = untick && b->group() && b->group()->exclusive() ? b->group() : nullptr;
        const bool exclusive = untick && !group && b->autoExclusive();
        if (group)
            group->setExclusive(false);
        if (exclusive)
            b->setAutoExclusive(false);
        b->setChecked(value.toBool());
        if (exclusive)
            b->setAutoExclusive(true);
        if (group)
            group->setExclusive(true);
    } else if (auto *s = qobject_cast<QAbstractSlider *>(w))
        s->setValue(value.toInt());
}

QVariant Blank(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w))
        return -1;
    if (qobject_cast<const QAbstractButton *>(w))
        return false;
    if (auto *s = qobject_cast<const QAbstractSlider *>(w))
        return s->minimum();  // a bar has no blank position; its mirrored number goes blank
    return QString();
}

void Mark(QWidget *w, const QVariant &before)
{
    if (!w->property(kEverMarked).toBool()) {
        w->setProperty(kDefault, before);
        w->setProperty(kEverMarked, true);
    }
    w->setProperty(kMarked, true);
}

// A tracked box changed outside the kit: the user or the page put the value there, so it
// no longer holds a device value. Until the first device value, that value is the one a
// new device gives back.
void Changed(QWidget *w)
{
    if (kitWriting)
        return;
    w->setProperty(kMarked, false);
    if (!w->property(kEverMarked).toBool())
        w->setProperty(kDefault, ValueOf(w));
    if (QLabel *mirror = MirrorOf(w))
        Changed(mirror);
}

template <class F>
void ForEachMarked(QObject *root, F &&f)
{
    if (!root)
        return;
    if (root->isWidgetType() && HoldsDeviceValue(static_cast<QWidget *>(root)))
        f(static_cast<QWidget *>(root));
    for (QWidget *w : root->findChildren<QWidget *>())
        if (HoldsDeviceValue(w))
            f(w);
}

template <class W>
void ShowAndMark(W *w, const QVariant &value)
{
    const QVariant before = w->property(kEverMarked).toBool() ? QVariant() : ValueOf(w);
    // Tracked boxes keep their default up to date; the others start it now.
    Mark(w, w->property(kDefault).isValid() ? w->property(kDefault) : before);
    Put(w, value);
}

}  // namespace

// Clears the marked boxes at and below each widget listed.
static void ClearMarked(const QList<QWidget *> &filled);

void TrackDeviceValue(QWidget *box)
{
    box->setProperty(kDefault, ValueOf(box));
    if (auto *e = qobject_cast<QLineEdit *>(box))
        QObject::connect(e, &QLineEdit::textChanged, e, [e] { Changed(e); });
    else if (auto *c = qobject_cast<QComboBox *>(box))
        QObject::connect(c, &QComboBox::currentIndexChanged, c, [c] { Changed(c); });
    else if (auto *b = qobject_cast<QAbstractButton *>(box))
        QObject::connect(b, &QAbstractButton::toggled, b, [b] { Changed(b); });
    else if (auto *s = qobject_cast<QAbstractSlider *>(box))
        QObject::connect(s, &QAbstractSlider::valueChanged, s, [s] { Changed(s); });
}

void MirrorDeviceValue(QAbstractSlider *bar, QLabel *panel)
{
    bar->setProperty(kMirror, QVariant::fromValue<QObject *>(panel));
    TrackDeviceValue(bar);
}

void ShowDevice(QLineEdit *edit, const QString &text)
{
    // MakeEdit's boxes limit typing with a validator, which setText does not consult, so
    // the whole value is shown; a box given a plain length limit elsewhere is widened.
    if (text.size() > edit->maxLength())
        edit->setMaxLength(int(text.size()));
    ShowAndMark(edit, text);
}

void ShowDevice(QLabel *panel, const QString &text)
{
    ShowAndMark(panel, text);
}

void ShowDevice(QPlainTextEdit *memo, const QString &text)
{
    ShowAndMark(memo, text);
}

void ShowDevice(QComboBox *combo, int index)
{
    ShowAndMark(combo, index >= 0 && index < combo->count() ? index : -1);
}

void ShowDevice(QAbstractButton *box, bool ticked)
{
    ShowAndMark(box, ticked);
}

void ShowDevice(QAbstractSlider *bar, int value)
{
    ShowAndMark(bar, value);
    if (QLabel *mirror = MirrorOf(bar))
        ShowAndMark(mirror, QString::number(bar->value()));
}

void ShowDeviceText(QObject *root, const QString &name, const QString &text)
{
    QWidget *w = FindControl(root, name);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        ShowDevice(e, text);
    else if (auto *l = qobject_cast<QLabel *>(w))
        ShowDevice(l, text);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        ShowDevice(m, text);
}

bool HoldsDeviceValue(const QWidget *w)
{
    return w && w->property(kMarked).toBool();
}

void ClearForRead(std::initializer_list<QWidget *> filled)
{
    ClearMarked(QList<QWidget *>(filled));
}

namespace {

// A bound button's row (its index in the catalogue) and the tab page the row names.
constexpr const char *kRowIndex = "gen2CatalogueRow";
constexpr const char *kRowPage = "gen2CatalogueRowPage";

// The row of `button` on `page` or on a page above it; the button keeps the row and that
// page for its clicks.
template <class Match>
const CatalogueRow *RowFor(QWidget *page, QAbstractButton *button, Match &&match)
{
    const QByteArray name = button->objectName().toLatin1();
    const auto rows = RecordCatalogue();
    for (QWidget *w = page; w; w = w->parentWidget()) {
        const QByteArray pageName = w->objectName().toLatin1();
        for (size_t i = 0; i < rows.size(); ++i)
            if (pageName == rows[i].page && match(rows[i], name)) {
                button->setProperty(kRowIndex, int(i));
                button->setProperty(kRowPage, QVariant::fromValue<QObject *>(w));
                return &rows[i];
            }
    }
    qWarning("%s: %s has no row in the record catalogue", qPrintable(page->objectName()), name.constData());
    return nullptr;
}

}  // namespace

const CatalogueRow *BoundRow(const QAbstractButton *button)
{
    const QVariant index = button ? button->property(kRowIndex) : QVariant();
    return index.isValid() ? &RecordCatalogue()[size_t(index.toInt())] : nullptr;
}

namespace {

// Clears the marked boxes among the fields of the row `get` was bound through.
void ClearBoundFields(QAbstractButton *get)
{
    const CatalogueRow *row = BoundRow(get);
    if (!row)
        return;
    QObject *page = get->property(kRowPage).value<QObject *>();
    QList<QWidget *> filled;
    ForEachName(row->fields, [&](const QString &name) {
        QWidget *w = FindControl(page, name);
        if (!w)
            w = FindControl(get->window(), name);
        if (w)
            filled << w;
    });
    ClearMarked(filled);
}

}  // namespace

void BindGet(QWidget *page, QAbstractButton *get, std::function<void()> handler)
{
    const CatalogueRow *row =
        RowFor(page, get, [](const CatalogueRow &r, const QByteArray &name) { return name == r.get; });
    QObject::connect(get, &QAbstractButton::clicked, page, [get, row, handler = std::move(handler)] {
        if (row)
            ClearBoundFields(get);
        handler();
    });
}

void BindSet(QWidget *page, QAbstractButton *set, std::function<void()> handler)
{
    RowFor(page, set, [](const CatalogueRow &r, const QByteArray &name) { return r.set && name == r.set; });
    QObject::connect(set, &QAbstractButton::clicked, page, [handler = std::move(handler)] { handler(); });
}

static void ClearMarked(const QList<QWidget *> &filled)
{
    for (QWidget *root : filled)
        ForEachMarked(root, [](QWidget *w) { Put(w, Blank(w)); });
    // A bar's mirrored number followed the bar to its minimum: it goes blank too.
    for (QWidget *root : filled)
        ForEachMarked(root, [](QWidget *w) {
            if (QLabel *mirror = MirrorOf(w))
                Put(mirror, Blank(mirror));
        });
}

void ResetDeviceValues(QObject *root)
{
    ForEachMarked(root, [](QWidget *w) {
        Put(w, w->property(kDefault));
        w->setProperty(kMarked, false);
    });
}
