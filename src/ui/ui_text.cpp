// Text lookup in the current language and the caption step of the window.
#include "ui_text.h"
#include "ui_text_project.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

QString Text(TextId id, int languageIndex)
{
    if (id >= TextId::Count)
        return {};
    const UiText &item = TextItem(id);
    switch (languageIndex) {
    case 1:
        return QString::fromUtf8(item.sc);
    case 2:
        return QString::fromUtf8(item.tc);
    default:
        return QString::fromUtf8(item.en);
    }
}

namespace {

// First widget of each objectName under root, for one pass over the caption
// list instead of one tree search per caption.
QHash<QString, QWidget *> WidgetsByName(QWidget *root)
{
    QHash<QString, QWidget *> byName;
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !byName.contains(name))
            byName.insert(name, w);
    }
    return byName;
}

// The tab widget that holds page as one of its pages (its stack), or null.
QTabWidget *TabWidgetOfPage(QWidget *page)
{
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    if (!stack)
        return nullptr;
    return qobject_cast<QTabWidget *>(stack->parentWidget());
}

// Page captions are plain words; a '&' in them is shown, not a mnemonic.
QString Literal(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}

void WriteCaption(QWidget *w, const QString &text)
{
    if (QTabWidget *tabs = TabWidgetOfPage(w)) {
        // A page taken out of its tab bar keeps the caption for when it returns.
        w->setWindowTitle(text);
        const int index = tabs->indexOf(w);
        if (index >= 0)
            tabs->setTabText(index, Literal(text));
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        button->setText(Literal(text));
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
    } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
        group->setTitle(Literal(text));
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(text);
    }
}

// Menu entries may be QMenus (their title) or QActions (their text).
void WriteMenuText(QWidget *root, const char *name, const QString &text)
{
    const QString objectName = QString::fromLatin1(name);
    if (auto *menu = root->findChild<QMenu *>(objectName)) {
        menu->setTitle(text);
        return;
    }
    const auto actions = root->findChildren<QAction *>(objectName);
    for (QAction *action : actions)
        action->setText(text);
}

} // namespace

void ApplyCaptions(QWidget *root, int languageIndex)
{
    if (!root)
        return;

    const UiText &languages = TextItem(TextId::LanguageEnglish);
    WriteMenuText(root, "mnuLanguage", Text(TextId::MenuLanguage, languageIndex));
    WriteMenuText(root, "mnuEnglish", QString::fromUtf8(languages.en));
    WriteMenuText(root, "mnuSimplified", QString::fromUtf8(languages.sc));
    WriteMenuText(root, "mnuTraditional", QString::fromUtf8(languages.tc));
    WriteMenuText(root, "mnuFile", Text(TextId::MenuFile, languageIndex));
    WriteMenuText(root, "mnuExit", Text(TextId::MenuExit, languageIndex));
    WriteMenuText(root, "mnuAbout", Text(TextId::MenuAbout, languageIndex));

    const QHash<QString, QWidget *> byName = WidgetsByName(root);
    for (const CaptionRow &row : CaptionList()) {
        QWidget *w = byName.value(QString::fromLatin1(row.control));
        if (!w)
            continue;
        WriteCaption(w, Text(row.item, languageIndex) + QString::fromLatin1(row.suffix));
    }

    if (auto *modes = qobject_cast<QComboBox *>(byName.value(QStringLiteral("cmbM8Mode")))) {
        modes->clear();
        modes->addItem(Text(TextId::Loop, languageIndex));
        modes->addItem(Text(TextId::Synchronous, languageIndex));
        modes->setCurrentIndex(0);
    }

    // Everything the fixed table has no item for comes from the project's own table.
    ApplyProjectCaptions(root, languageIndex);
}
