/*
 * Hands the command line to RunMorrowfane and returns its result.
 */
#include "game/mf2_app.h"

int main(int argc, char** argv) { return RunMorrowfane(argc, argv); }
