#pragma once
// `scopeline prefs list|get|set`: shows and edits the saved-state store from the command line,
// for support and for tests. Bad usage or an unreadable value is one line on `err` and exit 2.
#include <iosfwd>
#include <string>
#include <vector>

// `args` are the words after "prefs" (a leading "prefs" is skipped too). Returns the exit code:
// 0 done, 1 the store could not be opened or written, 2 bad usage.
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& saveDir,
                    std::ostream& out, std::ostream& err);
