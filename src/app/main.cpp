/*
 * Hands the arguments after the program name to the application and returns its exit code.
 */
#include <string>
#include <vector>

#include "app/application.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return advrun::RunApplication(args);
}
