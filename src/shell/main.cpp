/*
 * Hands the command line to RunApplication and returns its result.
 */
#include "shell/application.h"

int main(int argc, char** argv) { return tarvex::RunApplication(argc, argv); }
