#pragma once

#include "core/minicv/MiniCvLoading.h"
#include "core/minicv/MiniCvSheet.h"

// The sheet a mini-CV read from its file shows, laid out by the editor's
// rules without a window: for printing and the PDF where there is no
// display.
MiniCvSheet layOutMiniCvSheet(const LoadedMiniCv &loaded, int screenPpi = 96);
