#pragma once
// A walk over every visible page and sub-page of the window: each tab of every tab
// control is brought to the front in turn, and the captions on screen are collected.
#include <QList>
#include <QString>

class QWidget;

struct SeenCaption {
    QString page;     // tab path, e.g. "tsReader/tsCardEM"
    QString control;  // objectName (may be empty)
    QString kind;     // "button", "check", "radio", "label", "group", "tab", "item" (of a list)
    QString text;     // as shown, mnemonic markers removed
    QString toolTip;  // push buttons only
};

// Every caption visible under root, tab by tab; leaves each tab control on the tab it
// showed before.
QList<SeenCaption> WalkCaptions(QWidget *root);

// True when the text holds a character of the CJK ideograph blocks or CJK punctuation.
bool HasCjk(const QString &text);
