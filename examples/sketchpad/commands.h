// What the File menu does. Each command talks to the user itself, also when it fails.
#pragma once

#include "examples/sketchpad/document.h"

namespace sketchpad {

// Offers to save a modified drawing. False if the drawing has to stay.
bool MayDiscard(Document& document);

void StartAfresh(Document& document);
void ChooseAndOpen(Document& document);

// Asks no question. If the file cannot be read, the document stays as it is.
void OpenFile(Document& document, const Path& file);

// True once the drawing is on the disk.
bool Save(Document& document);
bool SaveAs(Document& document);

void ExportAsPng(const Document& document);
void Print(const Document& document);

}  // namespace sketchpad
