#pragma once
// The `scopeline` program: reads the command line, picks the backends and runs the frame loop
// or one of the support commands. Returns the exit code, or kRunGoesOn (FrameLoop.h) in a
// browser page, whose timer turns the frames after it returns.
int RunProgram(int argc, char** argv);
