#pragma once

#include "core/minicv/MiniCvSheet.h"

class MiniCvEditorWindow;

// What the editor's sheet shows now, control by control: hidden controls
// are left out, whatever the element states say.
MiniCvSheet snapshotSheet(const MiniCvEditorWindow &editor);
