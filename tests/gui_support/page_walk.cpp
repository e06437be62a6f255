/*
 * Checks the geometry of the pages the window shows. WalkPages brings each visible tab to the
 * front, lets layouts settle, calls the visitor, then descends into the tab widgets on that page
 * and finally restores the tab each widget showed before. LayoutFaults descends a page's widget
 * tree, checking each widget against its minimum size hint and each shown child against its
 * parent's inner area and its siblings. The descent stops at leaf controls and at tab widgets,
 * which add TabFaults instead. Faults are text lines that name widgets by objectName, or by their
 * nearest named ancestor followed by class names.
 */
#include "page_walk.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Controls whose children are their own parts (a combo's list, a spin box's edit, a
// table's viewport): checked as one control, not entered.
bool IsLeaf(const QWidget *w)
{
    // QScrollArea is itself a QAbstractScrollArea, so it is excluded first, which lets CheckTree
    // enter it through its content widget.
    if (qobject_cast<const QScrollArea *>(w))
        return false;
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractSlider *>(w) ||
           qobject_cast<const QProgressBar *>(w) || qobject_cast<const QTabBar *>(w) ||
           qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QSplitterHandle *>(w);
}

QString NameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QWidget *p = w->parentWidget();
    const QString cls = QLatin1String(w->metaObject()->className());
    // For example, an unnamed QLabel inside an unnamed QFrame under a widget named gbX becomes
    // "gbX>QFrame>QLabel". Without a named ancestor the path starts at the top class name.
    return p ? NameOf(p) + QLatin1Char('>') + cls : cls;
}

QString SizeText(QSize s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// The widgets laid out directly in `w` that the page shows.
QList<QWidget *> ShownChildren(const QWidget *w)
{
    QList<QWidget *> list;
    for (QObject *o : w->children())
        if (o->isWidgetType()) {
            auto *c = static_cast<QWidget *>(o);
            // children() lists direct children only. Separate windows such as popups are skipped,
            // and so are children hidden by their own flag.
            if (!c->isWindow() && !c->isHidden())
                list << c;
        }
    return list;
}

void CheckSize(const QWidget *w, QStringList &faults)
{
    const QSize hint = w->minimumSizeHint();
    const QSizePolicy policy = w->sizePolicy();
    // An Ignored policy accepts any size in that direction. Otherwise the widget must be at least
    // as large as its hint: a widget 50x7 with a hint of 40x22 fails the height check.
    const bool wide = policy.horizontalPolicy() == QSizePolicy::Ignored || w->width() >= hint.width();
    const bool high = policy.verticalPolicy() == QSizePolicy::Ignored || w->height() >= hint.height();
    // An invalid hint skips the size check. The height-for-width check runs only when the size
    // check passed, so each widget gets at most one size fault.
    if (hint.isValid() && (!wide || !high))
        faults << QStringLiteral("%1 %2, needs %3").arg(NameOf(w), SizeText(w->size()), SizeText(hint));
    else if (w->hasHeightForWidth() && w->height() < w->heightForWidth(w->width()))
        faults << QStringLiteral("%1 %2, needs %3 high for its text")
                      .arg(NameOf(w), SizeText(w->size()))
                      .arg(w->heightForWidth(w->width()));
}

// A group box lays its controls out below its title.
QRect Inside(const QWidget *parent)
{
    // contentsRect leaves out a group box's title and frame margins. Every other parent offers its
    // full rect.
    return qobject_cast<const QGroupBox *>(parent) ? parent->contentsRect() : parent->rect();
}

void CheckTree(QWidget *w, QStringList &faults)
{
    CheckSize(w, faults);
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        faults << TabFaults(tabs);
        // Returning here keeps the pages of the tab widget out of this descent.
        return;  // its sub-pages get their own visit
    }
    if (IsLeaf(w))
        return;
    if (auto *area = qobject_cast<QScrollArea *>(w)) {
        // The content may be larger than the view: that is what the scroll bars are for.
        if (QWidget *content = area->widget(); content && !content->isHidden())
            CheckTree(content, faults);
        return;
    }
    const QList<QWidget *> children = ShownChildren(w);
    const QRect inside = Inside(w);
    // Each pair of siblings is compared once, with j starting after i. Geometry is in the parent's
    // coordinates, as is the inside rect.
    for (int i = 0; i < children.size(); ++i) {
        QWidget *c = children[i];
        if (!inside.contains(c->geometry()))
            faults << QStringLiteral("%1 at %2,%3 %4 leaves %5 (%6)")
                          .arg(NameOf(c))
                          .arg(c->x())
                          .arg(c->y())
                          .arg(SizeText(c->size()), NameOf(w), SizeText(w->size()));
        for (int j = i + 1; j < children.size(); ++j)
            if (c->geometry().intersects(children[j]->geometry()))
                faults << QStringLiteral("%1 overlaps %2").arg(NameOf(c), NameOf(children[j]));
        CheckTree(c, faults);
    }
}

// The tab widgets of a page that are not inside another tab widget of the page.
void OuterTabWidgets(QWidget *w, QList<QTabWidget *> &found)
{
    // The search stops at the first tab widget on each branch, and tab widgets nested inside it
    // are found when WalkFrom visits that widget's own pages.
    for (QWidget *c : ShownChildren(w)) {
        if (auto *tabs = qobject_cast<QTabWidget *>(c))
            found << tabs;
        else if (!IsLeaf(c))
            OuterTabWidgets(c, found);
    }
}

void WalkFrom(QTabWidget *tabs, const QString &prefix,
              const std::function<void(const QString &path, QWidget *page)> &visit)
{
    const int before = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
        // Tabs hidden with setTabVisible are neither shown nor visited.
        if (!tabs->isTabVisible(i))
            continue;
        tabs->setCurrentIndex(i);
        SettleLayouts();
        QWidget *page = tabs->widget(i);
        // The path joins objectNames with '/', so page tsControllerRemote under tsController gives
        // "tsController/tsControllerRemote".
        const QString path = prefix.isEmpty() ? page->objectName() : prefix + QLatin1Char('/') + page->objectName();
        visit(path, page);
        QList<QTabWidget *> inner;
        OuterTabWidgets(page, inner);
        for (QTabWidget *t : inner)
            WalkFrom(t, path, visit);
    }
    // The tab shown before is restored and the layouts are settled again, so the window's geometry
    // is back as it was before the walk.
    tabs->setCurrentIndex(before);
    SettleLayouts();
}

}  // namespace

void SettleLayouts()
{
    // A layout that changes posts a request to its parent's: a few rounds carry them out.
    for (int round = 0; round < 4; ++round) {
        // Carrying out one layout request can post a new one to the parent layout, so the four
        // rounds settle requests up to four levels up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

void WalkPages(QTabWidget *tabs, const std::function<void(const QString &path, QWidget *page)> &visit)
{
    WalkFrom(tabs, QString(), visit);
}

QStringList LayoutFaults(QWidget *page)
{
    QStringList faults;
    CheckTree(page, faults);
    return faults;
}

QStringList TabFaults(QTabWidget *tabs)
{
    QStringList faults;
    QTabBar *bar = tabs->tabBar();
    // The direct QToolButton children of a tab bar are its scroll arrows. One visible arrow is
    // enough, and the break records a single fault per tab widget.
    for (QToolButton *arrow : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (arrow->isVisible()) {
            faults << QStringLiteral("%1: tabs behind scroll arrows").arg(NameOf(tabs));
            break;
        }
    const QFontMetrics fm(bar->font());
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QRect r = bar->tabRect(i);
        QString caption = bar->tabText(i);
        // '&' marks a mnemonic and is not drawn, so it is removed before the caption is measured
        // or reported.
        caption.remove(QLatin1Char('&'));
        // A tab outside the bar is reported as out of sight. Only a tab that lies inside the bar
        // is checked for a rect narrower than its caption text.
        if (!bar->rect().contains(r))
            faults << QStringLiteral("%1: tab \"%2\" out of sight").arg(NameOf(tabs), caption);
        else if (r.width() < fm.horizontalAdvance(caption))
            faults << QStringLiteral("%1: tab \"%2\" cut").arg(NameOf(tabs), caption);
    }
    return faults;
}
