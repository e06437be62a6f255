#pragma once
// The words of a refused input and of an answer byte outside its list, in the tool's
// language: the field named by the caption the user sees beside it, what was typed
// quoted as typed, and what the value must be.
#include <QString>

#include "fields.h"

class QWidget;

// The caption the user knows a control by: the label beside it (its buddy, or the label
// left of it in its layout), or its own text (a check box, a radio button, a group's
// title), without the trailing ':' and mnemonics. When the same caption stands beside
// other controls of the page (the channels of an exciter, each in its group), the
// group's title comes first: "CH#3 Delay". Empty when the control has none.
QString FieldCaption(const QWidget *control);

// The text a control holds as the user typed it (an edit box, an editable combo box's
// text, a selection's text, a spin box's or scroll bar's value).
QString TypedText(const QWidget *control);

// "Caption: reason" in the language (0 English, 1 Simplified, 2 Traditional). The reason
// quotes error.typed, or typed when error.typed is empty; caption falls back to the
// field's name.
QString RefusalText(const FieldError &error, const QString &caption, const QString &typed, int languageIndex);

// "Field: 0x07 is not in the list" for an answer byte that names no item.
QString AnswerNotInListText(const QString &caption, int value, int languageIndex);
