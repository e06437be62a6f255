#pragma once
// Device values in the page kit. Every box that shows what a device answered is written
// through ShowDevice: the value is shown whole (a box's typing limit limits typing only,
// see MakeEdit) and the box is marked as holding a device value. The edit boxes, lists
// and check boxes of controls.h drop the mark as soon as anything else is written into
// them (the user typing, the page's Default), so a mark always means "the device said so".
//
// A read clears the boxes its answer fills before it asks, so a failed read leaves them
// blank instead of showing the previous answer under a new request. A Get with a row in
// the record catalogue gets this from BindGet (below); a read without a row lists them:
//
//   void LogPage::btnControllerActiveLogClick()
//   {
//       ClearForRead({gbLogActive});                 // the boxes the answer fills
//       if (auto v = host_.ask(kCapacity, req, DecodeCapacity))
//           showCapacity(*v);                        // ShowDevice for each box
//   }
//
// Only boxes holding a device value are cleared: defaults and what the user typed stay.
// A failed Set sends no ClearForRead, so what the user typed stays on show. Identifying a
// device gives every marked box back the value it had before its first device value
// (ResetDeviceValues), so nothing of the previous device stays on any page.
#include <QString>
#include <functional>
#include <initializer_list>

struct CatalogueRow;

class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QWidget;

void ShowDevice(QLineEdit *edit, const QString &text);
void ShowDevice(QLabel *panel, const QString &text);
void ShowDevice(QPlainTextEdit *memo, const QString &text);
// An index outside the list shows no selection.
void ShowDevice(QComboBox *combo, int index);
void ShowDevice(QAbstractButton *box, bool ticked);
// A scroll bar's position (taken as far as its range reaches), and the number its
// mirrored panel shows. A read clears a bar to its minimum with its number blank: a bar
// has no blank position.
void ShowDevice(QAbstractSlider *bar, int value);
// The same by objectName (edit box, panel, memo), for code that addresses controls by
// name; a name the window does not have is ignored.
void ShowDeviceText(QObject *root, const QString &name, const QString &text);

// The boxes of controls.h call this once they are made: a change that does not come from
// this kit drops the mark.
void TrackDeviceValue(QWidget *box);
// A scroll bar whose panel mirrors its position: the two hold a device value together.
void MirrorDeviceValue(QAbstractSlider *bar, QLabel *panel);

// True while the widget shows a device value (ShowDevice, not changed by the user since).
bool HoldsDeviceValue(const QWidget *w);

// Clears the boxes holding a device value among the widgets listed and below each of
// them: edit boxes, panels and memos go blank, lists show no selection, check boxes are
// unticked. The boxes stay marked, so a new device gives them back their first values.
void ClearForRead(std::initializer_list<QWidget *> filled);

// A page's Get and Set buttons are bound through their row of the record catalogue, so
// the controls a read clears are the row's own list, not a second list in the page:
//
//   BindGet(this, btnGetKeypad, [this] { btnGetKeypadClick(); });
//   BindSet(this, btnSetKeypad, [this] { btnSetKeypadClick(); });
//
// The row is found by the button's objectName and the objectName of `page` or of the
// tab page it sits in. A click on a Get first clears (as ClearForRead) every control the
// row's answer fills, found by name under that tab page or else anywhere in the window
// (an answer may fill another page's boxes), then runs the handler. A button without a
// row is a fault of the page: it is logged and bound without clearing, and the catalogue
// sweep names it.
void BindGet(QWidget *page, QAbstractButton *get, std::function<void()> handler);
void BindSet(QWidget *page, QAbstractButton *set, std::function<void()> handler);
// The row a button was bound through by BindGet or BindSet; nullptr otherwise.
const CatalogueRow *BoundRow(const QAbstractButton *button);

// Every box at or below root holding a device value gets back the value it showed before
// its first device value and loses its mark.
void ResetDeviceValues(QObject *root);
