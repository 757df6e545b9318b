/*
 * Installs the screen table first, then hands control to the application.
 */
#include "program/screens.h"
#include "shell/application.h"

int main(int argc, char** argv) {
    tarvex::InstallScreenTable(tarvex::ProgramScreens());
    return tarvex::RunApplication(argc, argv);
}
