// The application's entry point.

#include "AppModules.h"
#include "shell/App.h"

int main(int argc, char** argv) { return App::Main(argc, argv, &InstallAppModules); }
