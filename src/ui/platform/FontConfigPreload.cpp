/*
 * Runs FcInit on a worker thread from construction; wait() or the destructor joins it.
 */
#include "ui/platform/FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

FontConfigPreload::FontConfigPreload()
    : worker([] { FcInit(); })
{}

FontConfigPreload::~FontConfigPreload()
{
    wait();
}

void FontConfigPreload::wait()
{
    if (worker.joinable())
        worker.join();
}
