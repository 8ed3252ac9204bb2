#pragma once
// The `scopeline` program: reads the command line, picks the backends and runs the frame loop
// or one of the support commands.
int RunProgram(int argc, char** argv);
