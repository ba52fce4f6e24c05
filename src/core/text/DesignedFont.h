#pragma once

#include <QFont>

// The font every window of the program was designed with ("MS Sans Serif"
// 8 points), with its metric look-alikes where it is not installed. The
// pages printed without a window lay text out in it as the windows do.
QFont designedWindowFont();
