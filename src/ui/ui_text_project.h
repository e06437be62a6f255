// The tool's second text table: the captions, tooltips and messages of the pages that the
// fixed table (ui_text.h) has no item for, in the same three languages and in its words
// ("Get" 读取/讀取, "Set" 设定/設定, card 卡片, door 门/門, time zone 时区/時區,
// module 模组/模組).
//
// Rows are keyed by the English text a control shows, so a page builds its controls in
// English as before and the caption pass translates whatever it finds. A row that names a
// control applies to that control only and wins over a row for any control; it is how
// one English text gets two translations.
#pragma once

#include <span>

#include <QString>

#include "ui_text.h"

class QWidget;

struct ProjectTextRow {
    const char *control;  // objectName, or nullptr for every control with this text
    UiText text;          // text.en is the key: the caption as the page writes it
};

// Every row of the table, in the order of its parts.
std::span<const ProjectTextRow> ProjectTextList();

// The parts, one source file each.
std::span<const ProjectTextRow> ProjectTextsReader();
std::span<const ProjectTextRow> ProjectTextsController();
std::span<const ProjectTextRow> ProjectTextsModules();
std::span<const ProjectTextRow> ProjectTextsLists();
std::span<const ProjectTextRow> ProjectTextsProfiles();

// The caption in the given language for a control showing `english`: the control's own
// row, else the row for any control. A text ending in ':' that has no row of its own
// takes the row of the text without it and keeps the ':'. Null when nothing matches.
QString ProjectCaption(const QString &control, const QString &english, int languageIndex);

// A message for the result line or a message box in the given language: a row of the
// table, or one of the messages that quote a typed value ("'abc' is not a valid integer
// value"). The text itself when neither matches.
QString ProjectMessage(const QString &english, int languageIndex);

// The caption pass over every control under root that the fixed table does not caption:
// buttons, check boxes, radio buttons, labels, group boxes, the tabs of every tab control
// and the items of lists the user picks from (a list that holds typed text keeps it).
// Each control keeps the English text it was built with (or that its page wrote last),
// so switching back to English restores it.
void ApplyProjectCaptions(QWidget *root, int languageIndex);
