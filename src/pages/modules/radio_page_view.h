#pragma once
// Small view steps the radio and panel pages share: an answer byte shown as a list
// item, and a refused form pointing at its field.
#include <QComboBox>
#include <QLineEdit>

#include "ui/device_values.h"
#include "ui/page_host.h"

// Selects the item the answer named; a byte outside the list leaves the list without a
// selection and says so on the result line (the kit's one rule for every page).
inline void ShowListIndex(PageHost &host, QComboBox *list, ListChoice choice)
{
    host.ShowListChoice(list, choice);
}

// A refused form: the kit names the field, quotes what was typed and gives it the focus.
inline void RefuseField(PageHost &host, QWidget *page, const FieldError &error)
{
    (void)page;
    host.ShowRefusal(error);
}
