/*
 * Reads and changes controls found by objectName at or below a root: visibility, tick, enabled
 * state, combo index and text. Every function looks the control up through FindControl. When the
 * name is missing or the control is of another kind, setters do nothing and getters return false,
 * -1 or an empty string. A tab page is shown and hidden through its tab, which OwningTabs finds by
 * walking up from the page through the tab widget's internal stack.
 */
#include "widget_lookup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// The page control holding `w` as a tab page, with the page's index; nullptr otherwise.
// A page's parent is the tab widget's internal stack.
QTabWidget *OwningTabs(QWidget *w, int *index)
{
    auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
    if (!stack)
        return nullptr;
    auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
    if (!tabs)
        return nullptr;
    *index = tabs->indexOf(w);
    // indexOf gives -1 when w sits in a stack under a tab widget but is not one of its pages.
    return *index >= 0 ? tabs : nullptr;
}

}  // namespace

// The root is tested first because findChild searches only below it. An empty name returns null,
// since findChild with an empty name matches a widget of any name.
QWidget *FindControl(QObject *root, const QString &name)
{
    if (!root || name.isEmpty())
        return nullptr;
    if (root->isWidgetType() && root->objectName() == name)
        return static_cast<QWidget *>(root);
    return root->findChild<QWidget *>(name);
}

void SetShown(QObject *root, const QString &name, bool shown)
{
    QWidget *w = FindControl(root, name);
    if (!w)
        return;
    int index = -1;
    if (QTabWidget *tabs = OwningTabs(w, &index))
        tabs->setTabVisible(index, shown);
    else
        w->setVisible(shown);
}

bool IsShown(QObject *root, const QString &name)
{
    QWidget *w = FindControl(root, name);
    if (!w)
        return false;
    int index = -1;
    // The page's own hidden flag is not used here: the tab widget's stack hides every page but the
    // current one.
    if (QTabWidget *tabs = OwningTabs(w, &index))
        return tabs->isTabVisible(index);
    return !w->isHidden();
}

// A non-checkable button ignores setChecked, and a checked auto-exclusive radio button cannot be
// unticked this way.
void SetTicked(QObject *root, const QString &name, bool ticked)
{
    if (auto *b = qobject_cast<QAbstractButton *>(FindControl(root, name)))
        b->setChecked(ticked);
}

bool IsTicked(QObject *root, const QString &name)
{
    auto *b = qobject_cast<QAbstractButton *>(FindControl(root, name));
    return b && b->isChecked();
}

void SetEnabledByName(QObject *root, const QString &name, bool enabled)
{
    if (QWidget *w = FindControl(root, name))
        w->setEnabled(enabled);
}

void SetComboIndex(QObject *root, const QString &name, int index)
{
    if (auto *c = qobject_cast<QComboBox *>(FindControl(root, name)))
        c->setCurrentIndex(index);
}

int ComboIndex(QObject *root, const QString &name)
{
    auto *c = qobject_cast<QComboBox *>(FindControl(root, name));
    // -1 also when the combo box has no current item.
    return c ? c->currentIndex() : -1;
}

void SetControlText(QObject *root, const QString &name, const QString &text)
{
    QWidget *w = FindControl(root, name);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(text);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        b->setText(text);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->isEditable()) {
            c->setEditText(text);
        } else {
            // findText matches exactly and case-sensitively. With items A and B and text C, C is
            // added at index 2 and selected; writing C again then selects it without adding it a
            // second time.
            int i = c->findText(text);
            if (i < 0) {
                c->addItem(text);
                i = c->count() - 1;
            }
            c->setCurrentIndex(i);
        }
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(text);
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->setPlainText(text);
    }
}

QString ControlText(QObject *root, const QString &name)
{
    QWidget *w = FindControl(root, name);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return t->toPlainText();
    return {};
}
