/*
 * Walks a widget tree depth-first and records each visible radio, check box, push button, label,
 * group box, tab and non-editable combo item, with the tab path as the page. Tab widgets are
 * entered tab by tab, each made current so its contents become visible, then set back to the tab
 * shown before.
 */
#include "sweep_captions_walk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

QString Shown(QString text)
{
    // A literal "&&" is parked as U+0001 so that removing single '&' mnemonic markers keeps it,
    // e.g. "Save && &Exit" becomes "Save & Exit".
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text.trimmed();
}

QString Name(const QWidget *w)
{
    return w->objectName();
}

void Collect(QWidget *w, const QString &page, QList<SeenCaption> &out);

void WalkTabs(QTabWidget *tabs, const QString &page, QList<SeenCaption> &out)
{
    const int before = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i))
            continue;
        QWidget *sub = tabs->widget(i);
        const QString path = page.isEmpty() ? Name(sub) : page + QLatin1Char('/') + Name(sub);
        out.append({path, Name(sub), QStringLiteral("tab"), Shown(tabs->tabText(i)), {}});
        // Making the tab current lets its children pass the isVisible() check in Collect; tabs
        // hidden with isTabVisible are skipped along with their contents.
        tabs->setCurrentIndex(i);
        Collect(sub, path, out);
    }
    tabs->setCurrentIndex(before);
}

void Collect(QWidget *w, const QString &page, QList<SeenCaption> &out)
{
    const auto children = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->isVisible())
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(child)) {
            WalkTabs(tabs, page, out);
            continue;
        }
        if (qobject_cast<QTabBar *>(child))
            continue;  // its scroll arrows are not captions
        // Label text is only trimmed, not passed through Shown, so an '&' in a label stays;
        // editable combo boxes add no items.
        if (auto *radio = qobject_cast<QRadioButton *>(child))
            out.append({page, Name(child), QStringLiteral("radio"), Shown(radio->text()), {}});
        else if (auto *check = qobject_cast<QCheckBox *>(child))
            out.append({page, Name(child), QStringLiteral("check"), Shown(check->text()), {}});
        else if (auto *button = qobject_cast<QPushButton *>(child))
            out.append({page, Name(child), QStringLiteral("button"), Shown(button->text()), button->toolTip()});
        else if (auto *label = qobject_cast<QLabel *>(child))
            out.append({page, Name(child), QStringLiteral("label"), label->text().trimmed(), {}});
        else if (auto *group = qobject_cast<QGroupBox *>(child))
            out.append({page, Name(child), QStringLiteral("group"), Shown(group->title()), {}});
        else if (auto *list = qobject_cast<QComboBox *>(child); list && !list->isEditable())
            for (int i = 0; i < list->count(); ++i)
                out.append({page, Name(child), QStringLiteral("item"), list->itemText(i), {}});
        // Children without a caption are still descended into, under the same page path; only tab
        // widgets lengthen the path.
        Collect(child, page, out);
    }
}

}  // namespace

QList<SeenCaption> WalkCaptions(QWidget *root)
{
    QList<SeenCaption> out;
    Collect(root, QString(), out);
    return out;
}

bool HasCjk(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Covers the unified ideographs, CJK symbols and punctuation, and halfwidth/fullwidth
        // forms, so a fullwidth colon alone counts.
        if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}
