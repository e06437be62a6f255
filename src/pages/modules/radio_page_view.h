#pragma once
// Small view steps the radio and panel pages share: an answer byte shown as a list
// item, and a refused form pointing at its field.
#include <QComboBox>
#include <QLineEdit>

#include "ui/device_values.h"
#include "ui/page_host.h"

// Selects the item the answer named. An index outside the list (-1 from the records'
// decoders) leaves the list without a selection and turns the result line to the
// error: the exchange went through, but what it carried cannot be shown.
inline void ShowListIndex(PageHost &host, QComboBox *list, int index)
{
    ShowDevice(list, index);
    if (index < 0 || index >= list->count())
        host.ShowResult(false);
}

// A refused form: the conversion message, and the control it names gets the focus with
// its text selected, so the user sees which field to type again.
inline void RefuseField(PageHost &host, QWidget *page, const FieldError &error)
{
    host.ShowConversionError(error);
    if (auto *w = page->findChild<QWidget *>(QString::fromStdString(error.field))) {
        w->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->selectAll();
    }
}
