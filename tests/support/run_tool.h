// Running a tool as a user would: no shell, arguments as given, output caught.
#pragma once

#include <string>
#include <vector>

// Runs program with args; output gets what it printed (stdout and stderr).
// Returns its exit status, or -1 when it could not be started.
int run_tool(const std::string& program, const std::vector<std::string>& args, std::string& output);
