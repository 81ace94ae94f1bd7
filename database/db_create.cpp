// Builds a database the way `krw db` does, for the build's sample database
// (it does not need the whole command line program).
#include <string>
#include <vector>

#include "DbCommand.h"

int main(int argc, char** argv) { return KrwDbCommand(std::vector<std::string>(argv + 1, argv + argc)); }
