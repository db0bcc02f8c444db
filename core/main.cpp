/*
 * Hands the arguments and the game's entry function to PlatformMain.
 */
#include "core/platform/process.h"
#include "core/startup.h"

int main(int argc, char** argv) { vantral::PlatformMain(argc, argv, vantral::GameWinMain); }
