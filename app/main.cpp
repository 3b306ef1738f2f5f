// The application's entry point.

#include "AppModules.h"
#include "shell/App.h"

int main(int argc, char** argv) {
  InstallAppModules();
  return App::Main(argc, argv);
}
