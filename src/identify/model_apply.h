#pragma once
// Applying a model table row to the window, by objectName. Identification resets the
// pages first; these functions only show what the model needs (and hide what a row says).
#include <cstdint>

#include "model_table.h"
#include "ui/tool_edition.h"

class QObject;

// Shows the channel controls of a preset (L0 hides the LINK row instead).
void ApplyDiDoPreset(QObject *root, DiDoPreset preset);

// The row's model name, pages, controls, presets and extra settings, then, for the wall-box
// family, the pages and settings every wall box shares. With `altBrand` the row's
// alternate name (where it has one) is used as model name and version text.
void ApplyModelRow(QObject *root, const ModelRow &row, bool altBrand);

// Looks the code up and applies its row; nullptr (and nothing changed) when the table
// has no row for it.
const ModelRow *ApplyModelCode(QObject *root, uint16_t code, bool altBrand);

// Wiegand modules: the serial numbers of the four channels (serial + 0..3) and the
// module's ID on the Wiegand page.
void ApplySerialCopies(QObject *root, uint32_t serial, uint16_t id);

// Identification's part: when the edition accepts the model and the table has it, its
// row (the FACTORY page's chkAltBrand choosing the alternate name) and the serial copies
// of a Wiegand module.
void ApplyIdentifiedModel(QObject *root, uint16_t model, uint32_t serial, uint16_t id, const ToolEdition &edition);
