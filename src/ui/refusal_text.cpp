#include "refusal_text.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

#include "ui_text.h"

// The reasons stand in the text table in the order of the rules.
static_assert(int(TextId::RefusalDate) - int(TextId::RefusalNumber) == int(FieldRule::Date));
static_assert(int(FieldRule::Date) + 1 == int(FieldRule::Other));

namespace {

QString Plain(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

// The layout (at or below `layout`) that holds w directly, and w's index in it.
QLayout *LayoutHolding(QLayout *layout, const QWidget *w, int *index)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w) {
            *index = i;
            return layout;
        }
        if (QLayout *inner = LayoutHolding(item->layout(), w, index))
            return inner;
    }
    return nullptr;
}

// The caption a widget beside a field gives it: a label's text, or a check box's that
// switches the field (the option panel's "ID" before its box). Null for anything else.
QString CaptionOf(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return Plain(l->text());
    if (auto *c = qobject_cast<const QCheckBox *>(w))
        return Plain(c->text());
    return {};
}

// The caption left of (or before, in a form) w in the layout that places it.
QString CaptionBeside(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (!parent)
        return {};
    for (const QLabel *l : parent->findChildren<const QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (l->buddy() == w)
            return Plain(l->text());
    int index = -1;
    QLayout *layout = LayoutHolding(parent->layout(), w, &index);
    if (!layout)
        return {};
    if (auto *form = qobject_cast<QFormLayout *>(layout))
        return CaptionOf(form->labelForField(const_cast<QWidget *>(w)));
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // The caption left of the field, past the other fields of its row ("Timer:" before
        // a start and an end time); a row without one belongs to the captioned row above.
        for (int r = row; r >= 0; --r) {
            for (int c = column - 1; c >= 0; --c) {
                QLayoutItem *left = grid->itemAtPosition(r, c);
                if (!left || !left->widget())
                    continue;
                const QString caption = CaptionOf(left->widget());
                if (!caption.isEmpty())
                    return caption;
                if (qobject_cast<const QAbstractButton *>(left->widget()))
                    return {};  // a button is no caption, and nothing beyond it is this field's
            }
        }
        return {};
    }
    if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
        for (int i = index - 1; i >= 0; --i) {
            QLayoutItem *before = box->itemAt(i);
            if (before->widget())
                return CaptionOf(before->widget());  // spacing and stretch are skipped
        }
    }
    return {};
}

QString OwnCaption(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return Plain(b->text());
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return Plain(g->title());
    return CaptionBeside(w);
}

const QGroupBox *GroupOf(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *g = qobject_cast<const QGroupBox *>(p))
            return g;
    return nullptr;
}

// How many labels and buttons below root carry caption.
int CaptionsLike(const QWidget *root, const QString &caption)
{
    int n = 0;
    for (const QLabel *l : root->findChildren<const QLabel *>())
        n += Plain(l->text()) == caption;
    for (const QAbstractButton *b : root->findChildren<const QAbstractButton *>())
        n += Plain(b->text()) == caption;
    return n;
}

}  // namespace

QString FieldCaption(const QWidget *control)
{
    if (!control)
        return {};
    QString caption = OwnCaption(control);
    const QGroupBox *group = GroupOf(control);
    if (caption.isEmpty())
        return group ? Plain(group->title()) : QString();
    // The same words beside controls of other groups (and once in this one): the group
    // tells them apart.
    if (group && !Plain(group->title()).isEmpty() && group->parentWidget() && CaptionsLike(group, caption) == 1 &&
        CaptionsLike(group->parentWidget(), caption) > 1)
        caption = Plain(group->title()) + QLatin1Char(' ') + caption;
    return caption;
}

QString TypedText(const QWidget *control)
{
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return c->currentText();
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(control))
        return s->text();
    if (auto *s = qobject_cast<const QAbstractSlider *>(control))
        return QString::number(s->value());
    if (auto *t = qobject_cast<const QPlainTextEdit *>(control))
        return t->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(control))
        return t->toPlainText();
    return {};
}

QString RefusalText(const FieldError &error, const QString &caption, const QString &typed, int languageIndex)
{
    QString reason;
    if (error.rule == FieldRule::Other) {
        reason = QString::fromStdString(error.message);
    } else {
        const auto id = TextId(int(TextId::RefusalNumber) + int(error.rule));
        const QString quoted = QString::fromStdString(
            QuotedTyped(error.typed.empty() ? typed.toStdString() : error.typed));
        const QString high = error.rule == FieldRule::HexRange ? QString::number(error.high, 16).toUpper()
                                                               : QString::number(error.high);
        // The typed text goes in last, so a '%' in it is never taken for a mark.
        reason = Text(id, languageIndex)
                     .replace(QLatin1String("%2"), QString::number(error.low))
                     .replace(QLatin1String("%3"), high)
                     .replace(QLatin1String("%1"), quoted);
    }
    const QString name = caption.isEmpty() ? QString::fromStdString(error.field) : caption;
    if (name.isEmpty())
        return reason;
    return Text(TextId::RefusalCaption, languageIndex).replace(QLatin1String("%1"), name).replace(QLatin1String("%2"), reason);
}

QString AnswerNotInListText(const QString &caption, int value, int languageIndex)
{
    // A page that lost the byte still names the field.
    const QString byte = value < 0 ? QStringLiteral("??") : QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    return Text(TextId::AnswerNotInList, languageIndex).replace(QLatin1String("%2"), byte).replace(QLatin1String("%1"), caption);
}
