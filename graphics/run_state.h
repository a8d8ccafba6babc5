#pragma once

// Empties the process-wide registries of this library that a run fills, users before what they
// use: the alpha masks, the debug drawings, the resources, the video list, the screen's draw
// offsets and pixel snapping, the suspension of texture loading; then those of the libraries
// below it (script::ResetScriptState), so that one call leaves everything up to this library as
// a new process has it. Not here: the renderer, which its owner deletes. Tests of this library
// call it in place of resets of their own. Main thread only.
void ResetGraphicsState();
