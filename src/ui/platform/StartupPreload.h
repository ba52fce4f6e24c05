#pragma once

#include <thread>

// Start-up work that needs nothing from the main thread, done on the second
// core. Each joins its worker when it ends.

// Reads the font configuration (some 3 ms of parsing its files and caches)
// while the application object connects to the display; Qt reads it at the
// windows' first text unless it is read already. Make it before the
// application object, and call wait() before any text is laid out: Qt reading
// the configuration while the worker still does would read it a second time.
class FontConfigPreload
{
public:
    FontConfigPreload();
    ~FontConfigPreload();
    void wait();

private:
    std::thread worker;
};

// Loads the print system's plugin library and what it pulls in (the CUPS
// client with its network and crypto libraries: some 4 ms of dynamic linking)
// while the windows are built. Only the libraries: Qt makes the plugin itself
// on the main thread at the first printer question, as CUPS keeps the password
// prompt Qt installs then per thread. Make it once the application object
// exists.
class PrintSupportPreload
{
public:
    PrintSupportPreload();
    ~PrintSupportPreload();

private:
    std::thread worker;
};
