#pragma once

#include <thread>

// Reads the font configuration (some 3 ms of parsing its files and caches) on
// the second core while the application object connects to the display; Qt
// reads it at the windows' first text unless it is read already. Make it
// before the application object, and call wait() before any text is laid out:
// Qt reading the configuration while the worker still does would read it a
// second time.
class FontConfigPreload
{
public:
    FontConfigPreload();
    ~FontConfigPreload();
    void wait();

private:
    std::thread worker;
};
