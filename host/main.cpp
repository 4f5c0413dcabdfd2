// korvahost: the small host program that loads the module libraries and runs them.
#include "host/Host.h"

int main(int argc, char** argv) { return host::Run(argc, argv); }
