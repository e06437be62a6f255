#pragma once
// Controls the card-technology and display pages share: scroll bars whose position
// goes on the wire, and edit boxes that take hexadecimal digits in upper case.
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "ui/controls.h"

// The scroll bar mirrors its position into panel as "%d" on every change, so the user
// sees the number that will be sent.
// A click beside the handle moves it by one.
inline QScrollBar *MakeScrollSetting(QWidget *parent, const char *name, int maximum, int value, QLabel *panel)
{
    QScrollBar *sb = MakeMirroredScroll(parent, name, 0, maximum, value, panel, 110);
    sb->setPageStep(1);
    panel->setMinimumWidth(36);
    panel->setAlignment(Qt::AlignCenter);
    return sb;
}

// Typed letters turn to upper case as they are typed; the cursor stays where it was.
inline void UpperCase(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int at = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(at);
    });
}
