// The About box and the help dialogs, laid out from the named dialogs of resources/dialogs.txt.
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QSizeF>
#include <QWidget>
#include <memory>
#include <string_view>
#include <vector>

#include "gui/shell/resource_text.h"

namespace tarvex {

// The named dialog ("About", "DIALOG_0".."DIALOG_9", "DIALOG_5a", ...) with its caption, texts and
// OK button, sized from dialog units by the dialog font; nullptr for a name that is no dialog.
std::unique_ptr<QDialog> BuildDialog(std::string_view name, QWidget* parent);

// Runs the named dialog modally over `parent` and returns when it is closed (OK, Enter, Escape or
// the close button).
void ShowHelp(QWidget* parent, std::string_view name);

// The dialogs of the program, read once from the resource ":/dialogs.txt".
const std::vector<DialogDefinition>& ProgramDialogs();

// Dialog base units of a font: the average character width and the character height, in pixels.
// An x in dialog units stands at x * width / 4 pixels, a y at y * height / 8 pixels.
QSizeF DialogBaseUnits(const QFont& font);
QRect DialogUnitsToPixels(const DialogBox& box, QSizeF baseUnits);

}  // namespace tarvex
