#pragma once
// The window's lists of page controls by objectName: what the page reset hides before
// a device is identified, what identification resets before it applies a model row,
// and the buttons that follow the link. Like the model table they are data: a name the
// window does not have is skipped.
#include "ui/tool_edition.h"

class QObject;

// The device pages and optional channel controls hidden again, as the edition wants.
void ResetDevicePages(QObject *root, const ToolEdition &edition);
// Before identification: every box holding a previous device's value gets back its
// first value, the controls a model row may show are hidden (or shown, for the ones a
// row may hide) and the FACTORY follow-up checks cleared.
void PrepareIdentify(QObject *root);
// The command buttons of every page: enabled while a link is open.
void SetCommandButtonsEnabled(QObject *root, bool enabled);
// The NET Save and NET Clear buttons of COMMON and FACTORY: shown while a link is open.
void ShowNetButtons(QObject *root, bool shown);
