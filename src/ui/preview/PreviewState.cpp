/*
 * Returns the run's single preview state, created on first use.
 */
#include "ui/preview/PreviewState.h"

PreviewState &previewState()
{
    static PreviewState state;
    return state;
}
