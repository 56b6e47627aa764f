// Holds the lock that the programs' writes take on a file's folder, as a third copy of the program writing there
// would, until a line (or the end) comes on standard input:
//
//   verres_holdlock FILE      prints "held" once the lock is held
//
// Two starts made meanwhile both wait for it, however their steps are ordered; whatever they read before that wait
// they read before either has written anything.

#include "store/DurableFile.h"

#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: verres_holdlock FILE\n", stderr);
        return 2;
    }
    const LockHold hold(QString::fromLocal8Bit(argv[1]));
    std::puts("held");
    std::fflush(stdout);
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
    }
    return 0;
}
