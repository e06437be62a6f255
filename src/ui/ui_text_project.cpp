// Lookup in the second text table and the caption pass that applies it.
#include "ui_text_project.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include <iterator>
#include <vector>

std::span<const ProjectTextRow> ProjectTextList()
{
    static const std::vector<ProjectTextRow> all = [] {
        std::vector<ProjectTextRow> rows;
        for (auto part : {ProjectTextsReader(), ProjectTextsController(), ProjectTextsModules(), ProjectTextsLists(),
                          ProjectTextsProfiles()})
            rows.insert(rows.end(), part.begin(), part.end());
        return rows;
    }();
    return all;
}

namespace {

QString Column(const UiText &text, int languageIndex)
{
    switch (languageIndex) {
    case 1: return QString::fromUtf8(text.sc);
    case 2: return QString::fromUtf8(text.tc);
    default: return QString::fromUtf8(text.en);
    }
}

QString ControlKey(const QString &control, const QString &english)
{
    return control + QLatin1Char('\n') + english;
}

// The rows by English text (for any control) and by control and English text. The fixed
// table's captions come last, for the words both tables share ("Get", "Delay:", ...):
// where an English text has two items there ("Name", "Number"), the first one counts.
struct Index {
    QHash<QString, const UiText *> anyControl;
    QHash<QString, const UiText *> byControl;

    Index()
    {
        for (const ProjectTextRow &row : ProjectTextList()) {
            const QString en = QString::fromUtf8(row.text.en);
            if (row.control)
                byControl.insert(ControlKey(QString::fromLatin1(row.control), en), &row.text);
            else
                anyControl.insert(en, &row.text);
        }
        for (int id = int(TextId::Net); id < int(TextId::Count); ++id) {
            const UiText &item = TextItem(TextId(id));
            const QString en = QString::fromUtf8(item.en);
            if (qstrcmp(item.en, item.sc) != 0 && !anyControl.contains(en))
                anyControl.insert(en, &item);
        }
    }

    const UiText *find(const QString &control, const QString &english) const
    {
        if (!control.isEmpty())
            if (const UiText *t = byControl.value(ControlKey(control, english)))
                return t;
        return anyControl.value(english);
    }
};

const Index &TheIndex()
{
    static const Index index;
    return index;
}

// '&' doubled is how a caption shows a plain '&'; the table holds the plain text.
QString Plain(const QString &caption)
{
    QString text = caption;
    text.replace(QLatin1String("&&"), QLatin1String("&"));
    return text;
}

QString Literal(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}

// The messages that quote what the user typed; %1 is the typed text, %2 a number.
// clang-format off
constexpr UiText kQuotingMessages[] = {
    {"'%1' is not a valid integer value", "'%1' 不是有效的整数值", "'%1' 不是有效的整數值"},
    {"'%1' is longer than %2 characters", "'%1' 超过 %2 个字元", "'%1' 超過 %2 個字元"},
    {"'%1' is not a valid IP address", "'%1' 不是有效的IP地址", "'%1' 不是有效的IP位址"},
    {"Web Config: \"%1\" is not an address", "网页设定: \"%1\" 不是有效的位址", "網頁設定: \"%1\" 不是有效的位址"},
};
// clang-format on

// The caption pass keeps, on each control, the English text and the text it wrote last.
constexpr const char *kEnglishProperty = "gen2CaptionEnglish";
constexpr const char *kShownProperty = "gen2CaptionShown";

// Translates one caption held by `holder`: `current` is what the control shows now, the
// result what it should show. A control whose text changed since the last pass (its page
// wrote a new one) takes that text as its new English.
QString Translate(QObject *holder, const QString &control, const QString &current, int languageIndex, bool literal)
{
    const QVariant english = holder->property(kEnglishProperty);
    const QVariant shown = holder->property(kShownProperty);
    const QString en = english.isValid() && shown.toString() == current ? english.toString() : current;
    QString result = en;
    if (languageIndex != 0) {
        const QString translated = ProjectCaption(control, literal ? Plain(en) : en, languageIndex);
        if (!translated.isNull())
            result = literal ? Literal(translated) : translated;
    }
    holder->setProperty(kEnglishProperty, en);
    holder->setProperty(kShownProperty, result);
    return result;
}

// The items of a list that the user picks from (not one that holds typed text), kept in
// English on the list as the captions are.
void TranslateItems(QComboBox *list, int languageIndex)
{
    constexpr const char *kEnglishItems = "gen2ItemsEnglish";
    constexpr const char *kShownItems = "gen2ItemsShown";
    QStringList current;
    for (int i = 0; i < list->count(); ++i)
        current << list->itemText(i);
    const QVariant shown = list->property(kShownItems);
    const QStringList english =
        shown.isValid() && shown.toStringList() == current ? list->property(kEnglishItems).toStringList() : current;
    QStringList result;
    for (int i = 0; i < english.size(); ++i) {
        const QString translated =
            languageIndex == 0 ? QString() : ProjectCaption(list->objectName(), english[i], languageIndex);
        result << (translated.isNull() ? english[i] : translated);
        if (result[i] != current[i])
            list->setItemText(i, result[i]);
    }
    list->setProperty(kEnglishItems, english);
    list->setProperty(kShownItems, result);
}

// The controls the fixed table captions; the pass leaves them to it.
const QSet<QString> &FixedTableControls()
{
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const CaptionRow &row : CaptionList())
            set.insert(QString::fromLatin1(row.control));
        return set;
    }();
    return names;
}

}  // namespace

QString ProjectCaption(const QString &control, const QString &caption, int languageIndex)
{
    // Blanks around a caption are layout, not text.
    const QString english = caption.trimmed();
    const Index &index = TheIndex();
    if (const UiText *t = index.find(control, english))
        return Column(*t, languageIndex);
    if (english.endsWith(QLatin1Char(':'))) {
        const QString stem = english.chopped(1).trimmed();
        if (const UiText *t = index.find(control, stem))
            return Column(*t, languageIndex) + QLatin1Char(':');
    }
    return {};
}

QString ProjectMessage(const QString &english, int languageIndex)
{
    if (languageIndex == 0)
        return english;
    if (const UiText *t = TheIndex().find(QString(), english))
        return Column(*t, languageIndex);
    // Each English form as a pattern: its text escaped, the placeholders captured.
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> list;
        for (const UiText &m : kQuotingMessages) {
            QString pattern = QRegularExpression::escape(QString::fromUtf8(m.en));
            pattern.replace(QRegularExpression::escape(QStringLiteral("%1")), QLatin1String("(.*)"));
            pattern.replace(QRegularExpression::escape(QStringLiteral("%2")), QLatin1String("([0-9]+)"));
            list.emplace_back(QLatin1Char('^') + pattern + QLatin1Char('$'));
        }
        return list;
    }();
    for (size_t i = 0; i < patterns.size(); ++i) {
        const QRegularExpressionMatch match = patterns[i].match(english);
        if (!match.hasMatch())
            continue;
        QString text = Column(kQuotingMessages[i], languageIndex);
        text.replace(QLatin1String("%2"), match.captured(2));
        return text.replace(QLatin1String("%1"), match.captured(1));
    }
    return english;
}

void ApplyProjectCaptions(QWidget *root, int languageIndex)
{
    if (!root)
        return;
    const QSet<QString> &fixed = FixedTableControls();
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const QString name = w->objectName();
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                QWidget *page = tabs->widget(i);
                if (fixed.contains(page->objectName()))
                    continue;
                const QString text = Translate(page, page->objectName(), tabs->tabText(i), languageIndex, true);
                if (text != tabs->tabText(i))
                    tabs->setTabText(i, text);
            }
            continue;
        }
        if (fixed.contains(name))
            continue;
        // Only a caption that changes is written: the controls of a page in English are
        // left exactly as the page built them.
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            const QString text = Translate(w, name, button->text(), languageIndex, true);
            if (text != button->text())
                button->setText(text);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            const QString text = Translate(w, name, label->text(), languageIndex, false);
            if (text != label->text())
                label->setText(text);
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            const QString text = Translate(w, name, group->title(), languageIndex, true);
            if (text != group->title())
                group->setTitle(text);
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            // The exciter mode list is refilled by the fixed table's step.
            if (!list->isEditable() && name != QLatin1String("cmbM8Mode"))
                TranslateItems(list, languageIndex);
        }
    }
}
